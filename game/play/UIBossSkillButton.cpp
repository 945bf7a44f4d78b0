/*
 * Runs a boss skill button through a cycle of stages: refilling, ready, press flash, firing,
 * draining and spent. update advances the stage first and the turning of the pictures second, so a
 * turn switched on or off by a stage takes effect in the same frame. A release on a ready button
 * starts the flash, and the menu handler runs from the firing stage, not from the touch. Spent
 * lasts until setButtonStage is called from outside.
 */
#include "game/play/UIBossSkillButton.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Ref.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "ui/ClipLayer.h"
#include "ui/GameAssistant.h"

namespace Corvale {

namespace {

constexpr int kSoundRefused = 508;
constexpr const char* kSheetList = "animation/Ani32_1.plist";
constexpr const char* kSheetPicture = "animation/Ani32_1.png";
constexpr const char* kFrameName = "UI/p32/btn_bossskill_2.png";
constexpr const char* kAnimationFile = "animation/bossSkillBtn.ExportJson";
constexpr const char* kAnimationName = "bossSkillBtn";
constexpr const char* kAnimationMovement = "Ani_skill_states";
constexpr float kFlashLength = 0.1f;
// The share of the refill from which the full picture shows and the turning starts: 9 s into a
// refill of 10 s.
constexpr float kFullAt = 0.9f;
constexpr float kWholeFill = 0.99f;
constexpr float kTurnSpeed = 20;  // degrees a second

engine::Sprite* centredPicture(engine::Node* parent, const std::string& file, const engine::Point& centre) {
  engine::Sprite* picture = engine::Sprite::create(file);
  picture->setPosition(centre);
  parent->addChild(picture);
  return picture;
}

}  // namespace

bool UIBossSkillButton::initWithNormalImage(int iconId) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheetList, kSheetPicture);
  engine::Sprite* base = engine::Sprite::createWithSpriteFrameName(kFrameName);
  // A sheet without the frame still shows a button: the placeholder picture.
  if (base == nullptr) base = engine::Sprite::create(kFrameName);

  m_fillPicture = engine::Sprite::create("UI/p32/btn_bossskill_1.png");
  const engine::Size fill = m_fillPicture->getContentSize();
  const engine::Point centre(fill.width / 2, fill.height / 2);

  m_fillClip = ClipLayer::create(engine::Point(0, 0), fill);
  // The fill, its clip and the icon are used by the stages later, so the button fails to
  // initialise without a clip.
  if (m_fillClip == nullptr) return false;
  m_fillPicture->setPosition(centre);
  m_fillClip->addChild(m_fillPicture);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheetList, kAnimationFile);
  m_skillAnimation = engine::Armature::create(kAnimationName);
  m_skillAnimation->setPosition(centre.x - 1, centre.y);
  m_skillAnimation->setScale(0.45f);
  m_fillClip->addChild(m_skillAnimation);
  m_skillAnimation->getAnimation()->play(kAnimationMovement);

  base->addChild(m_fillClip);
  centredPicture(base, "UI/p32/btn_bossskill_3.png", centre);
  // The longest int takes 11 characters, which makes 31 with the path and the terminator, so the
  // name is not cut.
  char icon[48];
  std::snprintf(icon, sizeof icon, "UI/p8/bossSkill%d.png", iconId);
  m_bossIcon = centredPicture(base, icon, centre);

  // This picture and the flash are children of the button itself, while the fill and the icon hang
  // on the base picture.
  m_fullPicture = centredPicture(this, "UI/p32/Pic_Bossskill_full.png", centre);
  m_fullPicture->setScale(0.7f);
  m_fullPicture->setVisible(false);
  m_pressFlash = centredPicture(this, "UI/p32/Pic_Bossskill_chick.png", centre);
  m_pressFlash->setScale(0.6f);

  m_stageTimer = m_rotationTimer = 0;
  m_refillTime = 10;
  m_stage = STAGE_REFILLING;
  m_rotating = 0;
  return initWithPicture(base, "", false, "fzmmt", 20, engine::Point(2, -2));
}

// Both timers restart, so the new stage runs its full length. The turning switch m_rotating is
// left as it was.
void UIBossSkillButton::setButtonStage(ButtonStage stage) {
  m_stage = stage;
  m_stageTimer = 0;
  m_rotationTimer = 0;
}

void UIBossSkillButton::setPercentage(float fill) {
  m_fill = fill;
  if (m_fillClip == nullptr || m_fillPicture == nullptr) return;
  // From 0.99 up the clip is switched off and the whole picture shows. Below that the clip's
  // height follows the fill: 0.4 leaves 40 percent of the picture's height, measured from the
  // clip's origin.
  if (fill >= kWholeFill) {
    m_fillClip->setEnable(false);
    return;
  }
  const engine::Size size = m_fillPicture->getContentSize();
  m_fillClip->setEnable(true);
  m_fillClip->setSizeAndPoint(engine::Point(0, 0), engine::Size(size.width, size.height * fill));
}

// The icon lies inside the base picture, so this value and the two below are taken in world terms.
// Before the icon exists they fall back to zero.
float UIBossSkillButton::getSkillRotation() const {
  return m_bossIcon != nullptr ? getWorldRotation(m_bossIcon) : 0;
}

float UIBossSkillButton::getSkillScale() const {
  return m_bossIcon != nullptr ? getWorldScale(m_bossIcon) : 0;
}

engine::Point UIBossSkillButton::getSkillPostion() const {
  return m_bossIcon != nullptr ? getWorldPostion(m_bossIcon) : engine::Point();
}

void UIBossSkillButton::update(float dt) {
  updateButtonChangeStage(dt);
  updateButtonRotationStage(dt);
}

void UIBossSkillButton::updateButtonChangeStage(float dt) {
  switch (m_stage) {
    case STAGE_READY:
      m_stageTimer += dt;
      setPercentage(1);
      break;
    case STAGE_PRESS_FLASH:
      m_stageTimer += dt;
      m_pressFlash->setScale(m_stageTimer * 20 + 0.6f);
      // The clamp keeps the value inside what uint8_t can hold: 0.05 s gives 235, while a long
      // frame of 0.7 s would give -25.
      m_pressFlash->setOpacity(static_cast<uint8_t>(std::clamp(255 - m_stageTimer * 400, 0.f, 255.f)));
      m_rotating = 0;
      // Firing waits for the next update, since the switch has already chosen this case.
      if (m_stageTimer > kFlashLength) {
        m_stage = STAGE_FIRING;
        m_pressFlash->setVisible(false);
      }
      break;
    case STAGE_FIRING: {
      m_bossIcon->setOpacity(0);
      m_bossIcon->setRotation(0);
      m_fullPicture->setVisible(false);
      // The handler may take the button off the HUD.
      engine::RefGuard keep(this);
      // The qualified call goes straight to the base class's activate, without virtual dispatch.
      // The stage is written after the handler returns, so a stage set by the handler through
      // setButtonStage is replaced by draining.
      engine::MenuItemSprite::activate();
      m_stage = STAGE_DRAINING;
      m_stageTimer = 0;
      break;
    }
    case STAGE_DRAINING: {
      // Draining takes a twentieth of the refill time, 0.5 s for 10 s.
      const float drain = m_refillTime / 20;
      m_stageTimer += dt;
      // The share is taken before the timer is reset below, so the last draining frame still ends
      // with an empty fill and a fully visible icon.
      const float f = drain > 0 ? std::min(m_stageTimer / drain, 1.f) : 1.f;
      if (m_stageTimer > drain) {
        m_stage = STAGE_SPENT;
        m_stageTimer = 0;
        m_fullPicture->setRotation(0);
        m_fillPicture->setRotation(0);
      }
      setPercentage(1 - f);
      m_bossIcon->setOpacity(static_cast<uint8_t>(f * 255));
      break;
    }
    case STAGE_REFILLING: {
      m_bossIcon->setOpacity(255);
      m_stageTimer += dt;
      if (m_stageTimer > m_refillTime) {
        m_stage = STAGE_READY;
        m_stageTimer = 0;
        m_fullPicture->setVisible(true);
      }
      const float p = m_refillTime > 0 ? m_stageTimer / m_refillTime : 1.f;
      setPercentage(p);
      // The picture's visibility doubles as a latch, so the turn is started once per refill.
      if (p >= kFullAt && !m_fullPicture->isVisible()) {
        m_fullPicture->setVisible(true);
        m_rotating = 1;
      }
      break;
    }
    case STAGE_SPENT: break;
  }
}

void UIBossSkillButton::updateButtonRotationStage(float dt) {
  // Stopping clears the timer, so the next turn starts from 0 degrees. The pictures keep their
  // last angle until the firing stage resets the icon and the end of draining resets the other
  // two.
  if (m_rotating != 1) {
    m_rotationTimer = 0;
    return;
  }
  m_rotationTimer += dt;
  // One angle serves all three pictures, which keeps them turning together; a full turn takes 18
  // s.
  const float degrees = m_rotationTimer * kTurnSpeed;
  m_fullPicture->setRotation(degrees);
  m_fillPicture->setRotation(degrees);
  m_bossIcon->setRotation(degrees);
}

void UIBossSkillButton::selected() {
  if (!getCanTouch()) return;
  CVUIMenuItemSingleImage::selected();
}

void UIBossSkillButton::unselected() {
  if (!getCanTouch()) return;
  CVUIMenuItemSingleImage::unselected();
  // In every other stage the release only plays a sound, so a second tap can neither restart the
  // flash nor fire the skill twice.
  if (m_stage != STAGE_READY) {
    AudioEngine::playSound(kSoundRefused);
    return;
  }
  m_stage = STAGE_PRESS_FLASH;
  m_stageTimer = 0;
  m_pressFlash->setVisible(true);
  m_pressFlash->setScale(0.6f);
}

}  // namespace Corvale
