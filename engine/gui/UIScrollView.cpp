/*
 * Scrolls by moving an inner panel beneath a clipping view. Drags, jumps and scrollBy all end in
 * setInnerContainerPosition, which clamps the position and holds the other axis at 0. A drag
 * starts either from a touch on the view itself or by taking over a child's touch, and each move
 * is worked out from the positions saved at its start.
 */
#include "engine/gui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {

bool UIScrollView::init() {
  if (!UIPanel::init()) return false;
  m_inner = UIPanel::create();
  if (m_inner == nullptr) return false;
  // The base version is named because this class's own addChild forwards to m_inner and would add
  // the container to itself.
  UIPanel::addChild(m_inner, 0, kNoTag);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

void UIScrollView::setSize(const Size& size) {
  UIPanel::setSize(size);
  // Passing the current size again enlarges the container if the view outgrew it. It also jumps
  // back to the start, so the scroll position is lost.
  setInnerContainerSize(m_inner->getContentSize());
}

void UIScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  // Keeping the container at least as large as the view keeps minOffset at or below 0, as
  // std::clamp needs its lower bound not to exceed the upper.
  m_inner->setSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
  if (m_direction == Direction::Vertical) {
    jumpToTop();
  } else {
    jumpToLeft();
  }
}

const Size& UIScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

void UIScrollView::setDirection(Direction direction) {
  m_direction = direction;
  setInnerContainerSize(m_inner->getContentSize());
}

float UIScrollView::minOffset() const {
  const Size& view = getContentSize();
  const Size& inner = m_inner->getContentSize();
  // A view 100 high over a container 300 high gives -200: at y -200 the container's top is in
  // view, at y 0 its bottom.
  return m_direction == Direction::Vertical ? view.height - inner.height : view.width - inner.width;
}

void UIScrollView::setInnerContainerPosition(const Point& position) {
  if (m_direction == Direction::Vertical) {
    m_inner->setPosition(Point(0, std::clamp(position.y, minOffset(), maxOffset())));
  } else {
    m_inner->setPosition(Point(std::clamp(position.x, minOffset(), maxOffset()), 0));
  }
}

const Point& UIScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

// Vertical: the container's top at the view's top; horizontal: its left edge at the left.
void UIScrollView::jumpToTop() {
  setInnerContainerPosition(m_direction == Direction::Vertical ? Point(0, minOffset()) : Point(0, 0));
}

void UIScrollView::jumpToBottom() {
  setInnerContainerPosition(m_direction == Direction::Vertical ? Point(0, 0) : Point(minOffset(), 0));
}

void UIScrollView::scrollBy(const Point& delta) {
  const Point& p = m_inner->getPosition();
  setInnerContainerPosition(Point(p.x + delta.x, p.y + delta.y));
}

void UIScrollView::addChild(Node* child, int z, int tag) { m_inner->addChild(child, z, tag); }

void UIScrollView::removeChild(Node* child, bool cleanup) {
  // The container itself cannot be removed this way, since the other methods use m_inner without a
  // null check.
  if (child == m_inner) return;
  if (child && child->getParent() == m_inner) {
    m_inner->removeChild(child, cleanup);
  } else {
    UIPanel::removeChild(child, cleanup);
  }
}

void UIScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  m_inner->removeAllChildrenWithCleanup(cleanup);
}

void UIScrollView::startDrag(Touch* touch) {
  m_dragging = true;
  // The touch's starting point is used even on a take-over, so the first move after it also covers
  // the distance the finger had already travelled.
  m_dragStart = convertToNodeSpace(touch->getStartLocation());
  m_innerAtStart = m_inner->getPosition();
}

bool UIScrollView::onTouchBegan(Touch* touch) {
  startDrag(touch);
  fire(WidgetTouchEvent::PushDown);
  return true;
}

bool UIScrollView::interceptChildTouchMoved(Touch* touch) {
  // A drag in progress is not restarted by a second finger on another child.
  if (!isTouchable() || m_dragging) return false;
  Point from = touch->getStartLocation(), to = touch->getLocation();
  // Movement on both axes counts, whatever the scroll direction: (6, 8) is exactly 10 and not
  // enough, (8, 8) is about 11.3 and takes over.
  if (std::hypot(to.x - from.x, to.y - from.y) <= kTakeOverDistance) return false;
  startDrag(touch);
  return true;
}

void UIScrollView::onTouchMoved(Touch* touch) {
  if (!m_dragging) return;
  // Measured in the view's space because the container moves during the drag and would shift its
  // own reference point.
  Point now = convertToNodeSpace(touch->getLocation());
  setInnerContainerPosition(
      Point(m_innerAtStart.x + now.x - m_dragStart.x, m_innerAtStart.y + now.y - m_dragStart.y));
  fire(WidgetTouchEvent::Move);
}

void UIScrollView::onTouchEnded(Touch* touch) {
  m_dragging = false;
  // The flag is cleared before the event, so a listener already sees isDragging() as false.
  fire(containsWorldPoint(touch->getLocation()) ? WidgetTouchEvent::Release : WidgetTouchEvent::Cancel);
}

void UIScrollView::onTouchCancelled(Touch*) {
  m_dragging = false;
  fireInterruption();
}

}  // namespace engine
