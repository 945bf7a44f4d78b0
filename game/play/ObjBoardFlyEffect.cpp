/*
 * Shows an animated board whose three text labels ride on its bones. After init everything is
 * hidden; playAnimation reveals the board and starts the movement together with the per-frame
 * update, which moves the labels along and makes them visible. The first movement event other than
 * a start ends the effect: the delegate is told, the update stops and the removal begins. The
 * labels exist from init on, so setObjective can be called before the board plays.
 */
#include "game/play/ObjBoardFlyEffect.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/Bone.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenProfile.h"
#include "game/play/EffectFiles.h"
#include "game/play/GameEffectDelegate.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {
namespace {

constexpr const char* kBoard = "Ani_common_TargetBoard";
// Entry i belongs to m_labels[i]. The names are looked up in the armature, so they must match its
// data.
constexpr const char* kBones[3] = {"1", "2", "3"};
constexpr int kLabelZ = 6;
constexpr AudioEngine::SoundId kCardMoveSound = 50;
constexpr AudioEngine::SoundId kBoardSound = 524;
constexpr float kBoardSoundDelay = 0.4f;

}  // namespace

ObjBoardFlyEffect* ObjBoardFlyEffect::create(const engine::Point& point, const std::string& objective,
                                             int levelType) {
  return engine::createRef<ObjBoardFlyEffect>(point, objective, levelType);
}

bool ObjBoardFlyEffect::init(const engine::Point&, const std::string& objective, int levelType) {
  if (!engine::Node::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(localeAniFile("Ani8_1.plist"),
                                                                   localeAniFile("Ani8_1.png"));
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/Ani_common_TargetBoard.ExportJson");
  m_board = engine::Armature::create(kBoard);
  m_board->setPosition(engine::Point(spDPhoneSize.width / 2, spDPhoneSize.height / 2));
  addChild(m_board);
  m_board->setVisible(false);
  m_board->setScale(artScale);
  m_board->getAnimation()->setMovementEventCallFunc(this, &ObjBoardFlyEffect::animationEvent);

  m_levelType = levelType;
  m_objective = objective;
  m_played = false;

  const float size = recordLanguage() == 0 ? 40 : 48;
  // Until setObjective is called, only the middle label carries text.
  const std::string texts[3] = {"", objective, ""};
  for (int i = 0; i < 3; ++i) {
    m_labels[i] = ScaleLabelTTFHelper::create(texts[i], "fzmmt", size);
    m_labels[i]->setVisible(false);
    m_board->addChild(m_labels[i]);
  }
  return true;
}

void ObjBoardFlyEffect::setObjective(const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (names.size() == 1) {
    m_labels[1]->setString(names[0]);
    return;
  }
  // Labels without a name keep their text: two names set the first and middle label and leave the
  // third as it was.
  for (size_t i = 0; i < names.size() && i < 3; ++i) m_labels[i]->setString(names[i]);
}

void ObjBoardFlyEffect::playAnimation() {
  // Keeps a second call from restarting the movement and queueing the sounds again.
  if (m_played) return;
  m_board->setVisible(true);
  m_board->getAnimation()->play(kBoard);
  m_played = true;
  scheduleUpdate();
  AudioEngine::playSound(kCardMoveSound);
  // The second sound follows the first by 0.4 s. The delay is an action of this node, not of the
  // board.
  runAction(engine::Sequence::create(engine::DelayTime::create(kBoardSoundDelay),
                                     engine::CallFunc::create(this, &ObjBoardFlyEffect::playBoardSound)));
}

void ObjBoardFlyEffect::playBoardSound() { AudioEngine::playSound(kBoardSound); }

void ObjBoardFlyEffect::update(float) {
  for (int i = 0; i < 3; ++i) {
    engine::Bone* bone = m_board->getBone(kBones[i]);
    // A label whose bone is missing is skipped and so stays hidden.
    if (bone == nullptr) continue;
    // The label is a child of the board, so the bone's transform in armature space puts it right
    // on the bone. It is taken anew each frame because the bone moves.
    m_labels[i]->setAdditionalTransform(bone->nodeToArmatureTransform());
    // Hides the bone's own picture, leaving the label to show in its place.
    bone->setOpacity(0);
    m_labels[i]->setVisible(true);
    // The test spares the board a reorder in each frame once the label has its place.
    if (m_labels[i]->getZOrder() != kLabelZ) m_board->reorderChild(m_labels[i], kLabelZ);
  }
}

void ObjBoardFlyEffect::animationEvent(engine::Armature*, engine::MovementEventType kind,
                                       const std::string&) {
  if (kind == engine::kMovementStart || m_ended) return;
  // Once, also when the board's data loops.
  m_ended = true;
  if (m_delegate) {
    m_delegate->endPlayEffect(kObjBoardFlyEffectEnd);
  } else {
    ENGINE_LOG_WARNING("ObjBoardFlyEffect: ended without a delegate to tell");
  }
  m_labels[1]->setVisible(false);
  unscheduleUpdate();
  // The world may have taken the board off already, from inside the call.
  if (getParent() != nullptr) preEndEffect();
}

}  // namespace Corvale
