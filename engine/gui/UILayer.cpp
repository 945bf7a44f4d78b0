/*
 * Pairs each touch with one widget and keeps the pair until the touch is over. A begin searches
 * the node tree in reverse drawing order; if the widget found accepts, a retained entry goes into
 * m_tracked. Later events look the touch up there and do not search again, so a finger that slides
 * away still reports to the widget it pressed. A move may pass the entry to an ancestor, while
 * end, cancel, layer exit and destruction take it out and give back its reference.
 */
#include "engine/gui/UILayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gui/UIWidget.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

// Topmost first: children drawn after the node (z >= 0), the node, then
// those drawn before it. A clipping widget's children count only inside it.
UIWidget* topmostAt(const Node* node, const Point& world) {
  if (!node->isVisible()) return nullptr;
  auto* widget = dynamic_cast<const UIWidget*>(node);
  // A widget that does not clip can have children hit outside its own rectangle, so a miss on the
  // parent prunes the subtree only when the parent clips.
  bool childrenReachable = !(widget && widget->isClippingChildren() && !widget->containsWorldPoint(world));
  node->sortAllChildren();
  const std::vector<Node*>& children = node->getChildren();
  // The split relies on the sort just done. With children at z -1, 0 and 2, below points at the 0:
  // the first loop tries 2 then 0, the node itself follows, and the second loop tries -1.
  auto below = std::find_if(children.begin(), children.end(), [](Node* c) { return c->getZOrder() >= 0; });
  if (childrenReachable) {
    for (auto it = children.end(); it != below;)
      if (UIWidget* hit = topmostAt(*--it, world)) return hit;
  }
  // A widget that is not touchable does not block the point: the search goes on to whatever is
  // drawn beneath it.
  if (widget && widget->isTouchable() && widget->hitTest(world)) return const_cast<UIWidget*>(widget);
  if (childrenReachable) {
    for (auto it = below; it != children.begin();)
      if (UIWidget* hit = topmostAt(*--it, world)) return hit;
  }
  return nullptr;
}

}  // namespace

UILayer::~UILayer() { forgetAll(); }

bool UILayer::init() {
  if (!Layer::init()) return false;
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(0);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void UILayer::addWidget(UIWidget* widget) { addChild(widget); }

void UILayer::removeWidget(UIWidget* widget) { removeChild(widget, true); }

void UILayer::clear() { removeAllChildren(); }

UIWidget* UILayer::getWidgetByName(const std::string& name) const {
  std::string layouts;
  // Sorting first makes the answer for duplicate names follow drawing order. Each widget is tested
  // before its subtree; a direct child that is no widget is skipped with all it contains.
  sortAllChildren();
  for (Node* child : getChildren()) {
    auto* widget = dynamic_cast<UIWidget*>(child);
    if (widget == nullptr) continue;
    if (widget->getName() == name) return widget;
    if (UIWidget* found = widget->getChildByName(name)) return found;
    if (!widget->getLayoutFile().empty()) layouts += (layouts.empty() ? "" : ", ") + widget->getLayoutFile();
  }
  ENGINE_LOG_WARNING("UILayer: no widget named '%s' in layout '%s'", name.c_str(), layouts.c_str());
  return nullptr;
}

UIWidget* UILayer::getWidgetByTag(int tag) const {
  sortAllChildren();
  for (Node* child : getChildren()) {
    auto* widget = dynamic_cast<UIWidget*>(child);
    if (widget == nullptr) continue;
    if (widget->getTag() == tag) return widget;
    if (UIWidget* found = widget->getWidgetByTag(tag)) return found;
  }
  return nullptr;
}

UIWidget* UILayer::widgetAt(const Point& worldPoint) const {
  sortAllChildren();
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (UIWidget* hit = topmostAt(*it, worldPoint)) return hit;
  return nullptr;
}

bool UILayer::onTouchBegan(Touch* touch) {
  if (!isVisible()) return false;
  UIWidget* widget = widgetAt(touch->getLocation());
  if (widget == nullptr) return false;
  // Held before the call because the handler may remove the widget from the tree. When the touch
  // is taken, this same reference passes to the m_tracked entry; otherwise it is released here.
  widget->retain();
  bool taken = widget->onTouchBegan(touch);
  if (!taken) {
    widget->release();
    return false;
  }
  m_tracked.push_back({touch, widget});
  return true;
}

UIWidget* UILayer::trackedWidget(Touch* touch) {
  auto it = std::find_if(m_tracked.begin(), m_tracked.end(),
                         [touch](const Tracked& t) { return t.touch == touch; });
  if (it == m_tracked.end()) return nullptr;
  // A widget no longer running gets no event, only its normal look back. The pointer is copied
  // first because the erase invalidates the iterator, and the entry goes before the hooks run.
  if (!it->widget->isRunning()) {
    UIWidget* gone = it->widget;
    m_tracked.erase(it);
    gone->resetPressState();
    gone->release();
    return nullptr;
  }
  return it->widget;
}

UIWidget* UILayer::takeTracked(Touch* touch) {
  UIWidget* widget = trackedWidget(touch);
  if (widget == nullptr) return nullptr;
  // Looked up afresh because trackedWidget answers only the widget. Its non-null answer means the
  // entry is still there, so the search cannot reach the end.
  m_tracked.erase(std::find_if(m_tracked.begin(), m_tracked.end(),
                               [touch](const Tracked& t) { return t.touch == touch; }));
  return widget;
}

void UILayer::onTouchMoved(Touch* touch) {
  UIWidget* widget = trackedWidget(touch);
  if (widget == nullptr) return;
  // Ancestors are asked from the nearest outwards, stopping below the layer, and the first to
  // accept wins. With nested scrolling views the inner one therefore has first claim.
  for (Node* n = widget->getParent(); n != nullptr && n != this; n = n->getParent()) {
    auto* ancestor = dynamic_cast<UIWidget*>(n);
    if (ancestor == nullptr || !ancestor->interceptChildTouchMoved(touch)) continue;
    // The ancestor takes the touch; the widget hears a cancel.
    ancestor->retain();
    // The entry now owns the reference just taken on the ancestor. The widget's former reference
    // keeps it alive through its cancel handler and is released after that.
    for (Tracked& t : m_tracked)
      if (t.touch == touch) t.widget = ancestor;
    widget->onTouchCancelled(touch);
    widget->release();
    widget = ancestor;
    break;
  }
  RefGuard keep(widget);
  widget->onTouchMoved(touch);
}

void UILayer::onTouchEnded(Touch* touch) {
  // The entry is out before the handler runs, so a listener that makes the layer exit finds
  // nothing left to release for this touch.
  UIWidget* widget = takeTracked(touch);
  if (widget == nullptr) return;
  widget->onTouchEnded(touch);
  widget->release();
}

void UILayer::onTouchCancelled(Touch* touch) {
  UIWidget* widget = takeTracked(touch);
  if (widget == nullptr) return;
  widget->onTouchCancelled(touch);
  widget->release();
}

// The dispatcher forgets the layer's touches as it leaves: so does the layer.
void UILayer::onExit() {
  forgetAll();
  Layer::onExit();
}

void UILayer::forgetAll() {
  std::vector<Tracked> tracked;
  // Swapped out first so that code run by the press hooks sees an empty list and no reference is
  // released twice.
  tracked.swap(m_tracked);
  for (Tracked& t : tracked) {
    t.widget->resetPressState();
    t.widget->release();
  }
}

}  // namespace engine
