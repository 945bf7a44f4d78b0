#include "game/play/ScrollLayer.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/GameRecord.h"
#include "ui/ModuleUI.h"
#include "ui/TouchScrollDelegate.h"

namespace Corvale {

namespace {

// The record's drag factor on every step of the board; 1 before a record exists.
float dragFactor() {
  GameRecord* game = GameRecord::getSingletonPtr();
  return game != nullptr ? game->getPlayerRecord().scrollSpeedK : 1.0f;
}

}  // namespace

ScrollLayer* ScrollLayer::create() { return engine::createRef<ScrollLayer>(); }

bool ScrollLayer::init() {
  if (!Layer::init()) return false;
  m_doubleClick = false;
  m_canMove = true;
  return true;
}

void ScrollLayer::onEnter() {
  Layer::onEnter();
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

void ScrollLayer::onExit() {
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  // The followed touch's end will not come here any more.
  m_followed = nullptr;
  m_touching = false;
  Layer::onExit();
}

bool ScrollLayer::onTouchBegan(engine::Touch* touch) {
  // The scroller stays registered under open panels: the top one sees the
  // touch first, and its answer does not stop the board's own handling.
  if (ModuleUI* top = ModuleUI::getCurrentUI()) top->onTouchBegan(touch);
  const engine::Point location = touch->getLocation();
  // Claimed but ignored: the other player's half, and every finger beside the
  // followed one, so two fingers never make the board jump between them.
  if (throwPoint(location) || m_followed != nullptr) return true;
  m_followed = touch;
  m_lastPoint = PointToDoubleClickPoint(location);
  if (m_delegate != nullptr)
    m_delegate->onScrollTouchDown(static_cast<int>(m_lastPoint.x), static_cast<int>(m_lastPoint.y));
  m_touching = true;
  return true;
}

void ScrollLayer::onTouchMoved(engine::Touch* touch) {
  if (touch != m_followed || !m_dragEnabled || !m_canMove) return;
  const engine::Point location = touch->getLocation();
  if (throwPoint(location)) return;
  const engine::Point p = PointToDoubleClickPoint(location);
  const engine::Point step = p - m_lastPoint;
  m_lastPoint = p;
  // The finger's own x, as at down and up; the factor scales the board's move.
  if (m_delegate != nullptr) m_delegate->onScrollTouchMove(static_cast<int>(p.x), 0);
  setContentOffset(step * dragFactor(), false);
}

void ScrollLayer::onTouchEnded(engine::Touch* touch) {
  if (touch != m_followed) return;
  const engine::Point location = touch->getLocation();
  // A finger lifted in the other half ends as a cancel: its up would be
  // ignored and leave the listener holding the touch.
  if (throwPoint(location)) {
    endFollowedTouch(m_lastPoint, true);
  } else {
    endFollowedTouch(PointToDoubleClickPoint(location), false);
  }
}

void ScrollLayer::onTouchCancelled(engine::Touch* touch) {
  if (touch != m_followed) return;
  const engine::Point location = touch->getLocation();
  endFollowedTouch(throwPoint(location) ? m_lastPoint : PointToDoubleClickPoint(location), true);
}

void ScrollLayer::endFollowedTouch(const engine::Point& p, bool cancelled) {
  m_followed = nullptr;
  if (m_delegate != nullptr) {
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (cancelled) {
      m_delegate->onScrollTouchCancel(x, y);
    } else {
      m_delegate->onScrollTouchUp(x, y);
    }
  }
  m_touching = false;
  springBack();
}

void ScrollLayer::springBack() {
  const float x = getPositionX();
  const float rightEnd = m_viewSize.width - getContentSize().width;
  if (x > 0) {
    setContentOffsetInDuration(engine::Point(0, 0), kScrollBackDuration);
  } else if (x < rightEnd) {
    setContentOffsetInDuration(engine::Point(rightEnd, 0), kScrollBackDuration);
  }
}

// Past the left edge every step is halved; on the right only a step that
// would pass the bound is. The board runs up to half a view past either edge
// (a quarter view times the scale on a split screen).
void ScrollLayer::setContentOffset(const engine::Point& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kScrollBackDuration);
    return;
  }
  const float speed = m_delegate != nullptr ? m_delegate->getMoveDelaySpeed() : 1.0f;
  const float s = offset.x * speed;
  const float x = getPositionX();
  const float half = m_viewSize.width / 2;
  const float rightEnd = m_viewSize.width - getContentSize().width;
  const float k = m_doubleClick ? m_doubleScale : 1.0f;
  const float t = x + s / k;
  float next = (t > 0 || t < rightEnd - half) ? x + s / 2 : x + s;
  const float bound = m_doubleClick ? half / 2 * k : half;
  if (next > bound) next = bound;
  if (next <= rightEnd - bound) next = rightEnd - bound;
  setPosition(next, 0);
}

void ScrollLayer::setContentOffsetInDuration(const engine::Point& offset, float duration) {
  runAction(engine::Sequence::create(engine::MoveTo::create(duration, offset),
                                     engine::CallFunc::create(this, &ScrollLayer::stoppedAnimatedScroll)));
}

void ScrollLayer::setDoubleClick(bool on, int side, float scale, float offset) {
  m_doubleClick = on;
  m_side = side;
  m_doubleScale = scale;
  m_doubleOffset = offset;
}

bool ScrollLayer::throwPoint(const engine::Point& p) const {
  if (!m_doubleClick) return false;
  const engine::Size half(m_viewSize.height * m_doubleScale, m_viewSize.width * m_doubleScale);
  const float left = m_side == 0 ? 0 : m_doubleOffset - half.width;
  return !engine::Rect(engine::Point(left, 0), half).containsPoint(p);
}

engine::Point ScrollLayer::PointToDoubleClickPoint(const engine::Point& p) const {
  if (!m_doubleClick) return p;
  const float k = m_doubleScale;
  if (m_side == 0) return engine::Point((m_viewSize.width * k - p.y) / k, p.x / k);
  return engine::Point(p.y / k, (m_doubleOffset - p.x) / k);
}

}  // namespace Corvale
