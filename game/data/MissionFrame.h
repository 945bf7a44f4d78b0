#pragma once

#include <string>

#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Layer.h"
#include "game/data/MissionManager.h"

class CVUIMenuItemSingleImage;

namespace engine {
class Armature;
class MenuItem;
class Sprite;
}  // namespace engine

namespace Corvale {

class MissionFrame;

// Told when a mission card is done: a "receive" card has left the screen, a
// "complete" card has paid.
class MissionFrameDelegate {
 public:
  virtual ~MissionFrameDelegate() = default;
  // Removes the card from its parent.
  virtual void buttonClick(MissionFrame* frame);
};

// The mission card: a board with the player's head, the mission's title,
// description and rewards, and one button. A "receive" card (a mission just
// started) slides in from the left, waits at the centre for its button and
// slides out to the right; a "complete" card is stamped in place and pays
// the rewards when its button is pressed.
class MissionFrame : public engine::Layer, public engine::SignalReceiver {
 public:
  static constexpr int kDarkOpacityMax = 180;
  static constexpr float kSlideSpeed = 1000.0f;  // points a second

  // Null when the type has no template.
  static MissionFrame* create(int type, bool completed);

  using engine::Layer::init;
  virtual bool init(int type, bool completed);
  void update(float dt) override;

  // Not owned; null tells no one.
  void setDelegate(MissionFrameDelegate* delegate) { m_delegate = delegate; }
  void addToParent(engine::Node* node, int z);
  // The stamp and its sound; nothing on a "receive" card.
  void play();
  void createButtonForFrame(bool) {}

  // The button's handler. A card pays once: later presses change nothing.
  void ButtonCallback(engine::MenuItem*);

  bool isCompleted() const { return m_completed; }
  bool isButtonPressed() const { return m_buttonPressed; }
  const Mission& getMission() const { return m_mission; }
  engine::Node* getCard() const { return m_card; }
  engine::Sprite* getDarkLayer() const { return m_darkLayer; }
  int getDarkOpacity() const { return m_darkOpacity; }
  // Null on a "receive" card.
  engine::Armature* getStamp() const { return m_stamp; }
  CVUIMenuItemSingleImage* getButton() const { return m_button; }
  // Null when the mission pays no coins, no experience, or the player has no head.
  engine::Sprite* getCoinIcon() const { return m_coinIcon; }
  engine::Sprite* getExpIcon() const { return m_expIcon; }
  engine::Sprite* getHead() const { return m_head; }

 private:
  void onStampEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  void payRewards();
  void tellDelegate();

  engine::Sprite* m_darkLayer = nullptr;
  engine::Node* m_card = nullptr;
  engine::Armature* m_stamp = nullptr;
  CVUIMenuItemSingleImage* m_button = nullptr;
  engine::Sprite* m_coinIcon = nullptr;
  engine::Sprite* m_expIcon = nullptr;
  engine::Sprite* m_head = nullptr;
  Mission m_mission;
  bool m_completed = false;
  bool m_buttonPressed = false;
  MissionFrameDelegate* m_delegate = nullptr;
  int m_darkOpacity = 1;
};

}  // namespace Corvale
