/*
 * Skews a node linearly on both axes. Starting reads the current skew and sets the deltas, and the
 * shared update applies them; the relative kind changes just the deltas.
 */
#include "engine/actions/SkewActions.h"

namespace engine {

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
  return createRef<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
  m_endX = skewX;
  m_endY = skewY;
  return initWithDuration(duration);
}

void SkewTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getSkewX();
  m_startY = target->getSkewY();
  m_deltaX = m_endX - m_startX;
  m_deltaY = m_endY - m_startY;
}

void SkewTo::update(float t) {
  if (m_target == nullptr) return;
  m_target->setSkewX(m_startX + m_deltaX * t);
  m_target->setSkewY(m_startY + m_deltaY * t);
}

Action* SkewTo::copyWithZone() { return create(m_duration, m_endX, m_endY); }

// m_endX and m_endY hold the deltas.
SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
  return createRef<SkewBy>(duration, deltaX, deltaY);
}

void SkewBy::startWithTarget(Node* target) {
  SkewTo::startWithTarget(target);
  // Overrides the deltas the base call took by reading these values as end angles: from a skew of
  // 10, a value of 30 ends at 40, not at 30.
  m_deltaX = m_endX;
  m_deltaY = m_endY;
}

// Without this override a copy would be a SkewTo and treat the deltas as end angles.
Action* SkewBy::copyWithZone() { return create(m_duration, m_endX, m_endY); }

}  // namespace engine
