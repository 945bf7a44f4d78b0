#pragma once

namespace Corvale {

// The listener of a board scroller: every touch it follows, in screen points
// (in the board's frame on a split screen), truncated toward zero.
class TouchScrollDelegate {
 public:
  virtual ~TouchScrollDelegate() = default;

  virtual void onScrollTouchDown(int x, int y) = 0;
  virtual void onScrollTouchUp(int x, int y) = 0;
  // The finger's own x; y is always 0.
  virtual void onScrollTouchMove(int x, int y) = 0;
  // The factor on every drag step (below 1 while dirt or a boss slows the board).
  virtual float getMoveDelaySpeed() = 0;
  // A touch reported as begun was cancelled: it ends without an up.
  virtual void onScrollTouchCancel(int, int) {}
};

}  // namespace Corvale
