/*
 * Moves a node along a cubic curve given as offsets from its start position. BezierTo takes points
 * in the parent's space, converts them at each start and leaves the movement to
 * BezierBy::update().
 */
#include "engine/actions/BezierActions.h"

#include "engine/actions/MoveActions.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const Point& c1, const Point& c2, const Point& end) {
  return createRef<BezierBy>(duration, c1, c2, end);
}

bool BezierBy::init(float duration, const Point& c1, const Point& c2, const Point& end) {
  m_control1 = c1;
  m_control2 = c2;
  m_end = end;
  return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startPosition = m_previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
  if (m_target == nullptr) return;
  float u = 1 - t;
  // The start point's own offset is zero, so its term is left out; at t = 0.5 the weights are
  // 0.375, 0.375 and 0.125.
  Point offset = m_control1 * (3 * u * u * t) + m_control2 * (3 * u * t * t) + m_end * (t * t * t);
  stepStackedMove(m_target, m_startPosition, m_previousPosition, offset);
}

Action* BezierBy::copyWithZone() { return create(m_duration, m_control1, m_control2, m_end); }

BezierTo* BezierTo::create(float duration, const Point& c1, const Point& c2, const Point& end) {
  return createRef<BezierTo>(duration, c1, c2, end);
}

bool BezierTo::init(float duration, const Point& c1, const Point& c2, const Point& end) {
  m_toControl1 = c1;
  m_toControl2 = c2;
  m_toEnd = end;
  return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
  // Must come first, as it records the m_startPosition subtracted below: an end of (50, 20) from a
  // start at (10, 5) becomes the offset (40, 15).
  BezierBy::startWithTarget(target);
  m_control1 = m_toControl1 - m_startPosition;
  m_control2 = m_toControl2 - m_startPosition;
  m_end = m_toEnd - m_startPosition;
}

// Passes on the points as given, not the offsets, so the copy can start from another position.
Action* BezierTo::copyWithZone() { return create(m_duration, m_toControl1, m_toControl2, m_toEnd); }

}  // namespace engine
