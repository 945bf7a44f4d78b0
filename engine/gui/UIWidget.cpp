/*
 * Turns the touches handed to a widget into a press look and listener events. The look changes
 * only through setPressed and setBright, which run the hooks that subclasses override, and
 * handlers update it before they fire the event. Hit testing works in the widget's own space and
 * then checks the clipping ancestors.
 */
#include "engine/gui/UIWidget.h"

#include "engine/input/Touch.h"

namespace engine {
namespace {

// Depth first, with each child tested before its own subtree. The root is not tested, and plain
// nodes are searched through too, so a widget beneath one is still found.
template <class Match>
UIWidget* findInSubtree(const Node* root, const Match& match) {
  root->sortAllChildren();
  for (Node* child : root->getChildren()) {
    auto* widget = dynamic_cast<UIWidget*>(child);
    if (widget && match(widget)) return widget;
    if (UIWidget* found = findInSubtree(child, match)) return found;
  }
  return nullptr;
}

}  // namespace

bool UIWidget::init() {
  setAnchorPoint(Point(0.5f, 0.5f));
  return true;
}

void UIWidget::setEnabled(bool enabled) {
  m_enabled = enabled;
  setBright(enabled);
}

void UIWidget::setBright(bool bright) {
  if (bright == m_bright) return;
  m_bright = bright;
  if (bright) {
    onBrightRestored();
    return;
  }
  // m_bright is already false here, so the normal hook of a pressed widget runs while
  // getBrightStyle() answers Disabled; the disabled hook then has the last word.
  setPressed(false);
  onPressStateChangedToDisabled();
}

UIWidget::BrightStyle UIWidget::getBrightStyle() const {
  if (!m_bright) return BrightStyle::Disabled;
  return m_pressed ? BrightStyle::Pressed : BrightStyle::Normal;
}

void UIWidget::setPressed(bool pressed) {
  // Ignoring an unchanged state keeps the two hooks alternating, although every move calls this.
  if (pressed == m_pressed) return;
  m_pressed = pressed;
  if (pressed) {
    onPressStateChangedToPressed();
  } else {
    onPressStateChangedToNormal();
  }
}

void UIWidget::addPushDownEvent(Ref* target, WidgetHandler handler) {
  // Assigning replaces any earlier listener for this event, and a null target switches the event
  // off.
  m_listeners[int(WidgetTouchEvent::PushDown)] = {target, handler};
}
void UIWidget::addMoveEvent(Ref* target, WidgetHandler handler) {
  m_listeners[int(WidgetTouchEvent::Move)] = {target, handler};
}
void UIWidget::addReleaseEvent(Ref* target, WidgetHandler handler) {
  m_listeners[int(WidgetTouchEvent::Release)] = {target, handler};
}
void UIWidget::addCancelEvent(Ref* target, WidgetHandler handler) {
  m_listeners[int(WidgetTouchEvent::Cancel)] = {target, handler};
}

void UIWidget::fire(WidgetTouchEvent event) {
  // Copied so that a handler may replace the widget's listeners during the call.
  Listener listener = m_listeners[int(event)];
  if (listener.target == nullptr || listener.handler == nullptr) return;
  RefGuard keep(this);
  (listener.target->*listener.handler)(this);
}

void UIWidget::fireInterruption() {
  RefGuard keep(this);  // the listener may drop the last other reference
  // The flag is up only around this one event, so the cancel fired by onTouchEnded reads as false.
  m_cancelInterrupted = true;
  fire(WidgetTouchEvent::Cancel);
  m_cancelInterrupted = false;
}

UIWidget* UIWidget::getChildByName(const std::string& name) const {
  return findInSubtree(this, [&name](const UIWidget* w) { return w->getName() == name; });
}

UIWidget* UIWidget::getWidgetByTag(int tag) const {
  return findInSubtree(this, [tag](const UIWidget* w) { return w->getTag() == tag; });
}

bool UIWidget::isTouchable() const {
  if (!m_touchEnabled || !m_enabled) return false;
  for (const Node* n = this; n != nullptr; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool UIWidget::containsWorldPoint(const Point& worldPoint) const {
  // Converting the point, not the rectangle, keeps the test exact for a turned or scaled widget.
  Point local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool UIWidget::hitTest(const Point& worldPoint) const {
  if (!containsWorldPoint(worldPoint)) return false;
  // A button scrolled half out of a clipping view can thus be hit only on the half that shows.
  for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
    auto* clip = dynamic_cast<const UIWidget*>(n);
    if (clip && clip->isClippingChildren() && !clip->containsWorldPoint(worldPoint)) return false;
  }
  return true;
}

bool UIWidget::onTouchBegan(Touch*) {
  setPressed(true);
  fire(WidgetTouchEvent::PushDown);
  return true;
}

void UIWidget::onTouchMoved(Touch* touch) {
  // Sliding out restores the normal look and sliding back presses again, while the move event
  // fires either way.
  setPressed(hitTest(touch->getLocation()));
  fire(WidgetTouchEvent::Move);
}

void UIWidget::onTouchEnded(Touch* touch) {
  // Decided before the look changes, so a hook that resizes or moves the widget cannot turn a
  // release into a cancel.
  bool inside = hitTest(touch->getLocation());
  setPressed(false);
  fire(inside ? WidgetTouchEvent::Release : WidgetTouchEvent::Cancel);
}

void UIWidget::onTouchCancelled(Touch*) {
  setPressed(false);
  fireInterruption();
}

}  // namespace engine
