#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

namespace Corvale {

// A scene that can show modal panels. It declares itself with
// ModuleUI::setParentLayer(this) in its init; the panels and their overlay are
// added to it, and it stops taking touches while they are open.
class StateEnableModuleUI : public engine::Layer {
 public:
  // The scene takes touches again: the last panel has closed.
  virtual void enableLayerTouch() = 0;
  // The scene stops taking touches: a panel opened that hides no open panel.
  virtual void disableLayerTouch() = 0;

  // With a panel open the touch-began goes to the top panel and the answer is
  // true, whatever the panel says; otherwise false. Hosts whose own touch
  // handling stays registered call it first, so no tap reaches them through a panel.
  bool passTouchEvent(engine::Touch* touch);
  // The per-frame selector that releases closed panels.
  void clearNotUsedModuleUI(float dt);
};

}  // namespace Corvale
