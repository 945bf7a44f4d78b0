#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

namespace Corvale {

class TouchScrollDelegate;

// The layer that holds a level's board and moves it sideways under the
// finger: the board may run half a view past either edge and springs back when
// the finger lifts. Its position is the content offset; y stays 0.
//
// It follows one touch at a time and reports it to its listener. On a split
// screen (two players on one device) it keeps to its player's half of the
// screen and turns the touches into the board's frame; the other half's
// touches are claimed and ignored.
//
// It registers itself for touches from onEnter to onExit, targeted at its touch
// priority without swallowing, so two scrollers and the handlers behind them
// all see each finger. Its setTouchEnabled is a drag switch, not the layer's
// registration.
class ScrollLayer : public engine::Layer {
 public:
  static constexpr float kScrollBackDuration = 0.15f;

  static ScrollLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  void setDelegate(TouchScrollDelegate* delegate) { m_delegate = delegate; }
  void setViewSize(const engine::Size& size) { m_viewSize = size; }
  const engine::Size& getViewSize() const { return m_viewSize; }

  // Animated: a move to the offset in kScrollBackDuration. Otherwise the
  // offset's x is a drag step, slowed by the listener and kept to the edges.
  void setContentOffset(const engine::Point& offset, bool animated);
  void setContentOffsetInDuration(const engine::Point& offset, float duration);
  const engine::Point& getContentOffset() const { return getPosition(); }

  // Split screen: side 0 is the left half of the screen, any other side the
  // right one; scale is the board's, offset the owner's x on the screen.
  void setDoubleClick(bool on, int side, float scale, float offset);

  // A drag moves the board only while both switches are on; touch down and up
  // are reported either way.
  void setCanMove(bool canMove) { m_canMove = canMove; }
  bool isCanMove() const { return m_canMove; }
  void setTouchEnabled(bool enabled) { m_dragEnabled = enabled; }
  bool isTouchEnabled() const { return m_dragEnabled; }
  bool isTouching() const { return m_touching; }

  // True for a point outside this board's half of a split screen.
  bool throwPoint(const engine::Point& p) const;
  // A screen point in the board's frame (unchanged off a split screen).
  engine::Point PointToDoubleClickPoint(const engine::Point& p) const;

 private:
  // The followed touch is over: a reported up, or a cancel.
  void endFollowedTouch(const engine::Point& p, bool cancelled);
  void springBack();
  void stoppedAnimatedScroll() {}

  bool m_canMove = true;
  bool m_doubleClick = false;
  int m_side = 0;
  float m_doubleScale = 1;
  float m_doubleOffset = 0;
  bool m_touching = false;
  bool m_dragEnabled = true;
  engine::Point m_lastPoint;
  engine::Size m_viewSize;
  TouchScrollDelegate* m_delegate = nullptr;
  // The touch reported as begun, until it ends or is cancelled; compared,
  // never dereferenced.
  const engine::Touch* m_followed = nullptr;
};

}  // namespace Corvale
