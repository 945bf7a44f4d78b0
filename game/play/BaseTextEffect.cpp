/*
 * Shows floating time and coin amounts by hanging bitmap-font labels on the bones of an armature
 * that plays one movement. Each effect's init loads the sheet and description, makes the armature,
 * adds hidden texts and schedules update. Update then binds each text to its bone frame by frame,
 * which also reveals it. When the movement completes, a short delay leads to endEffect, which
 * removes the armature and then the effect itself.
 */
#include "game/play/BaseTextEffect.h"

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/Bone.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/ScreenProfile.h"

namespace Corvale {
namespace {

constexpr float kRemoveDelay = 0.02f;
constexpr float kTextScale = 0.3f;
constexpr int kTextZ = 10;
constexpr const char* kLossDigits = "abcdefghij";

constexpr const char* kTextSheet = "animation/Ani32_3.plist";
constexpr const char* kTextSheetPicture = "animation/Ani32_3.png";

constexpr const char* kAddTime = "Ani_AddTimeSkills";
constexpr const char* kTimeGold = "Ani_thing_TimeGold";
constexpr const char* kTimeGoldTime = "Ani_thing_TimeGold_Time";
constexpr const char* kStageArmature = "Ani_Stage_TimeSkills";
constexpr const char* kStageMovement = "Ani_Stage_TimeGold";

// Registers the shared sheet's frames and the given description; it has to run before
// makeArmature, which creates the armature by name.
void addTextSheet(const char* description) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTextSheet, kTextSheetPicture);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(description);
}

}  // namespace

std::string BaseTextEffect::getBMFontStringFormNumber(int n, bool coin) {
  if (coin) return "+" + std::to_string(n) + "C";
  if (n > 0) return "+" + std::to_string(n) + "S";
  std::string text = "-";
  // Widened to long long before negating, because the lowest int has no positive counterpart in
  // int.
  for (char digit : std::to_string(-static_cast<long long>(n))) text += kLossDigits[digit - '0'];
  return text + "s";
}

engine::LabelBMFont* BaseTextEffect::createText(const std::string& text) {
  return engine::LabelBMFont::create(text, kFont);
}

void BaseTextEffect::makeArmature(const char* armature, const char* movement, const engine::Point& point) {
  m_armature = engine::Armature::create(armature);
  m_armature->getAnimation()->play(movement, 0);
  m_armature->setScale(artScale);
  m_armature->setPosition(point);
  addChild(m_armature);
  // The completion event is what ends the effect; without this listener the node would stay on its
  // parent.
  m_armature->getAnimation()->setMovementEventCallFunc(this, &BaseTextEffect::animationBgEvent);
}

engine::LabelBMFont* BaseTextEffect::addText(int n, bool coin) {
  engine::LabelBMFont* text = createText(getBMFontStringFormNumber(n, coin));
  if (text == nullptr) return nullptr;
  // As a child of the armature the text shares its position and artScale, so the bone transform,
  // given in armature space, fits without conversion.
  m_armature->addChild(text);
  text->setVisible(false);
  return text;
}

// Called from update for each text, since the bone moves with the animation and its transform has
// to be copied again each frame. The movement name must be the one given to makeArmature, or the
// text stays hidden.
void BaseTextEffect::BindingTextToBone(const std::string& movement, engine::Node* node,
                                       const std::string& bone) {
  // Covers a text that addText could not make, and frames after endEffect has cleared the
  // armature.
  if (m_armature == nullptr || node == nullptr) return;
  if (m_armature->getAnimation()->getCurrentMovementID() != movement) return;
  engine::Bone* pin = m_armature->getBone(bone);
  if (pin == nullptr) return;
  node->setAdditionalTransform(pin->nodeToArmatureTransform());
  node->setAnchorPoint(engine::Point(0.5f, 0.5f));
  node->setScale(kTextScale);
  node->setVisible(true);
  // Lifts the text to z 10 among the armature's children; the check avoids reordering again once
  // it is there.
  if (node->getZOrder() != kTextZ && node->getParent()) node->getParent()->reorderChild(node, kTextZ);
}

void BaseTextEffect::animationBgEvent(engine::Armature*, engine::MovementEventType kind, const std::string&) {
  // Removal waits for a scheduled call instead of happening here, where the armature is still
  // inside its own event callback.
  if (kind == engine::kMovementComplete) scheduleOnce(&BaseTextEffect::endEffect, kRemoveDelay);
}

// Stops the frame updates first, then drops the armature, which takes its child texts along.
// Removing the effect from its parent comes last because it may release this object, so nothing
// may touch members after it.
void BaseTextEffect::endEffect(float) {
  unscheduleUpdate();
  if (m_armature) {
    m_armature->removeFromParentAndCleanup(true);
    m_armature = nullptr;
  }
  removeFromParentAndCleanup(true);
}

AddTimeTextEffect* AddTimeTextEffect::create(const engine::Point& point, int seconds) {
  return engine::createRef<AddTimeTextEffect>(point, seconds);
}

bool AddTimeTextEffect::init(const engine::Point& point, int seconds) {
  if (!engine::Node::init()) return false;
  addTextSheet("animation/Ani_AddTimeSkills.ExportJson");
  makeArmature(kAddTime, kAddTime, point);
  scheduleUpdate();
  m_text = addText(seconds, false);
  return true;
}

void AddTimeTextEffect::update(float) { BindingTextToBone(kAddTime, m_text, "1"); }

CoinOrTimeTextEffect* CoinOrTimeTextEffect::create(const engine::Point& point, int n, bool coin) {
  return engine::createRef<CoinOrTimeTextEffect>(point, n, coin);
}

bool CoinOrTimeTextEffect::init(const engine::Point& point, int n, bool coin) {
  if (!engine::Node::init()) return false;
  addTextSheet("animation/Ani_thing_TimeGold.ExportJson");
  // Plays another movement of the same armature that CoinAndTimeTextEffect uses, so update has to
  // compare against kTimeGoldTime and not kTimeGold.
  makeArmature(kTimeGold, kTimeGoldTime, point);
  scheduleUpdate();
  m_text = addText(n, coin);
  return true;
}

void CoinOrTimeTextEffect::update(float) { BindingTextToBone(kTimeGoldTime, m_text, "1"); }

CoinAndTimeTextEffect* CoinAndTimeTextEffect::create(const engine::Point& point, int seconds, int coins) {
  return engine::createRef<CoinAndTimeTextEffect>(point, seconds, coins);
}

bool CoinAndTimeTextEffect::init(const engine::Point& point, int seconds, int coins) {
  if (!engine::Node::init()) return false;
  addTextSheet("animation/Ani_thing_TimeGold.ExportJson");
  makeArmature(kTimeGold, kTimeGold, point);
  m_coinText = addText(coins, true);
  m_timeText = addText(seconds, false);
  scheduleUpdate();
  return true;
}

void CoinAndTimeTextEffect::update(float) {
  BindingTextToBone(kTimeGold, m_timeText, "1");
  BindingTextToBone(kTimeGold, m_coinText, "2");
}

StageCompleteTimeCoinEffect* StageCompleteTimeCoinEffect::create(const engine::Point& point, int seconds,
                                                                 int coins) {
  return engine::createRef<StageCompleteTimeCoinEffect>(point, seconds, coins);
}

bool StageCompleteTimeCoinEffect::init(const engine::Point& point, int seconds, int coins) {
  if (!engine::Node::init()) return false;
  // Passes picture, sheet and description in one call, where the other effects register the sheet
  // through addTextSheet.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kTextSheetPicture, kTextSheet,
                                                                  "animation/Ani_Stage_TimeGold.ExportJson");
  makeArmature(kStageArmature, kStageMovement, point);
  m_coinText = addText(coins, true);
  m_timeText = addText(seconds, false);
  scheduleUpdate();
  return true;
}

void StageCompleteTimeCoinEffect::update(float) {
  BindingTextToBone(kStageMovement, m_timeText, "1");
  BindingTextToBone(kStageMovement, m_coinText, "2");
}

}  // namespace Corvale
