#pragma once

#include "engine/gui/UIPanel.h"

namespace engine {

// A clipping view over an inner container that a drag moves within its
// bounds, vertically or horizontally. addChild, removeChild and
// removeAllChildren work on the inner container. The container is at least
// the view's size and starts with its top edge at the view's top (its left
// edge at the view's left).
//
// A drag of more than kTakeOverDistance points takes the touch from a
// pressed child, which gets its cancel event; a touch begun on the view
// itself drags at once. Touch on by default.
class UIScrollView : public UIPanel {
 public:
  enum class Direction { Vertical, Horizontal };
  static constexpr float kTakeOverDistance = 10;

  static UIScrollView* create() { return createRef<UIScrollView>(); }
  bool init() override;

  // The view's size; the container grows to it when smaller.
  void setSize(const Size& size) override;
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  UIPanel* getInnerContainer() const { return m_inner; }

  void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }

  // The container's position (its lower-left corner in the view), clamped to
  // the bounds along the direction; the other axis stays at 0.
  void setInnerContainerPosition(const Point& position);
  const Point& getInnerContainerPosition() const;
  // The lowest and highest position along the direction.
  float minOffset() const;
  float maxOffset() const { return 0; }
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft() { jumpToTop(); }
  void jumpToRight() { jumpToBottom(); }
  // Moves the content by (dx, dy) within the bounds.
  void scrollBy(const Point& delta);

  using UIPanel::addChild;
  void addChild(Node* child, int z, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  bool interceptChildTouchMoved(Touch* touch) override;

  bool isDragging() const { return m_dragging; }

 private:
  void startDrag(Touch* touch);

  UIPanel* m_inner = nullptr;
  Direction m_direction = Direction::Vertical;
  bool m_dragging = false;
  Point m_dragStart;     // the touch's start, in the view's space
  Point m_innerAtStart;  // the container's position then
};

}  // namespace engine
