#pragma once

#include "engine/scene/Layer.h"

namespace Corvale {
class TouchScrollDelegate;
}

// A layer that passes every touch it sees to a scroll listener, as design
// points truncated to int: down, move and up. While it runs it is a targeted
// touch handler at its touch priority that claims each touch without
// swallowing it. Without a listener it forwards nothing. The toolkit sets no
// listener: the subclass that uses it sets m_listener or replaces the handlers.
class TouchLayer : public engine::Layer {
 public:
  static TouchLayer* create() { return engine::createRef<TouchLayer>(); }
  bool init() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

 protected:
  Corvale::TouchScrollDelegate* m_listener = nullptr;  // not owned
};
