/*
 * Turns touches into scroll listener calls. init registers the layer for single touches, and the
 * three handlers share one helper, differing only in the listener method they hand it.
 */
#include "ui/TouchLayer.h"

#include "engine/input/Touch.h"
#include "ui/TouchScrollDelegate.h"

namespace {

// The touch's design point, each coordinate truncated toward zero.
void forward(Corvale::TouchScrollDelegate* listener, engine::Touch* touch,
             void (Corvale::TouchScrollDelegate::*phase)(int, int)) {
  if (listener == nullptr) return;
  const engine::Point p = touch->getLocation();
  (listener->*phase)(int(p.x), int(p.y));
}

}  // namespace

bool TouchLayer::init() {
  if (!Layer::init()) return false;
  // The engine's layer registers it from onEnter to onExit.
  setTouchMode(engine::TouchMode::OneByOne);
  // Lets handlers after this one see the same touch.
  setSwallowsTouches(false);
  setTouchEnabled(true);
  return true;
}

bool TouchLayer::onTouchBegan(engine::Touch* touch) {
  forward(m_listener, touch, &Corvale::TouchScrollDelegate::onScrollTouchDown);
  // Claimed even without a listener; a one-by-one handler gets the moves and the end only of
  // touches it claimed.
  return true;
}

void TouchLayer::onTouchMoved(engine::Touch* touch) {
  forward(m_listener, touch, &Corvale::TouchScrollDelegate::onScrollTouchMove);
}

void TouchLayer::onTouchEnded(engine::Touch* touch) {
  forward(m_listener, touch, &Corvale::TouchScrollDelegate::onScrollTouchUp);
}
