#pragma once

#include "engine/base/Geometry.h"
#include "ui/CVUIMenuItemSingleImage.h"

class ClipLayer;

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

namespace Corvale {

// The boss-skill button of the two-player and versus HUDs: it fills up over
// the refill time, a press in the ready stage flashes and fires the handler,
// then it drains in a twentieth of the refill time and waits, spent, until its
// owner starts the refill again.
class UIBossSkillButton : public CVUIMenuItemSingleImage {
 public:
  enum ButtonStage {
    STAGE_READY = 0,
    STAGE_PRESS_FLASH = 1,
    STAGE_FIRING = 2,
    STAGE_DRAINING = 3,
    STAGE_REFILLING = 4,
    STAGE_SPENT = 5
  };

  // The boss face of the icon id over the fill; refilling, 10 s.
  template <class T, class A>
  static UIBossSkillButton* create(int iconId, T* target, void (T::*handler)(A*)) {
    UIBossSkillButton* button = new UIBossSkillButton();
    if (!button->initWithNormalImage(iconId)) {
      button->release();
      return nullptr;
    }
    button->setTarget(target, handler);
    button->autorelease();
    return button;
  }

  // Zeroes both timers.
  void setButtonStage(ButtonStage stage);
  ButtonStage getButtonStage() const { return m_stage; }
  // The drain after firing takes a twentieth of it.
  void setMaxTime(float seconds) { m_refillTime = seconds; }
  float getMaxTime() const { return m_refillTime; }
  // The share of the fill shown from the bottom; 0.99 or more shows it whole.
  void setPercentage(float fill);
  float getPercentage() const { return m_fill; }

  // The boss icon in world space, where a flying skill starts; 0, 0 and the
  // zero point without an icon.
  float getSkillRotation() const;
  float getSkillScale() const;
  engine::Point getSkillPostion() const;

  void update(float dt) override;
  // The handler fires from the firing stage, not from the menu.
  void activate() override {}
  void selected() override;
  void unselected() override;

  engine::Sprite* getFullPicture() const { return m_fullPicture; }
  engine::Sprite* getFillPicture() const { return m_fillPicture; }
  engine::Sprite* getBossIcon() const { return m_bossIcon; }
  engine::Sprite* getPressFlash() const { return m_pressFlash; }
  ClipLayer* getFillClip() const { return m_fillClip; }
  engine::Armature* getSkillAnimation() const { return m_skillAnimation; }
  bool isRotating() const { return m_rotating == 1; }

 private:
  bool initWithNormalImage(int iconId);
  void updateButtonChangeStage(float dt);
  void updateButtonRotationStage(float dt);

  ButtonStage m_stage = STAGE_REFILLING;
  int m_rotating = 0;
  engine::Armature* m_skillAnimation = nullptr;
  engine::Sprite* m_fullPicture = nullptr;
  engine::Sprite* m_fillPicture = nullptr;
  engine::Sprite* m_bossIcon = nullptr;
  engine::Sprite* m_pressFlash = nullptr;
  ClipLayer* m_fillClip = nullptr;
  float m_refillTime = 10;
  float m_stageTimer = 0;
  float m_rotationTimer = 0;
  float m_fill = 0;
};

}  // namespace Corvale
