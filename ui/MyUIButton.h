#pragma once

#include "engine/gui/UIButton.h"

namespace Corvale {

// A GUI button whose whole drawing (picture and title) sinks by (5, -5) while
// pressed, with its title in the game's font "fzmmt". It never shows a
// pressed picture.
class MyUIButton : public engine::UIButton {
 public:
  // Set by every create to its argument. Each button keeps its own copy from
  // its creation, which addReleaseEvent reads, so the order in which buttons
  // are created and wired does not matter.
  static bool m_shouldHaveCancel;

  // haveCancel false: the release handler also answers a finger lifted
  // outside after a press. Null when the initialisation fails.
  static MyUIButton* create(bool haveCancel);
  bool init() override;

  // A touch taken away (the host cancelled it, or a parent took it over) is
  // no press: it fires no handler of either kind of button.
  void addReleaseEvent(engine::Ref* target, engine::WidgetHandler handler) override;

  void setTextPosition(const engine::Point& position);
  void setTextRotation(float degrees);
  void setTextColor(int r, int g, int b);

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;

 private:
  // The cancel event: a finger lifted outside reaches the release handler.
  void onCancel(engine::Ref* sender);

  bool m_haveCancel = false;
  engine::Ref* m_releaseTarget = nullptr;
  engine::WidgetHandler m_releaseHandler = nullptr;
};

}  // namespace Corvale
