/*
 * Scales a node linearly on both axes. The start scale and the deltas are taken when the action
 * starts, and the shared update works from them whether the end was given as a scale or as a
 * factor.
 */
#include "engine/actions/ScaleActions.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return createRef<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
  m_endX = sx;
  m_endY = sy;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
  m_deltaX = m_endX - m_startX;
  m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
  if (m_target == nullptr) return;
  m_target->setScaleX(m_startX + m_deltaX * t);
  m_target->setScaleY(m_startY + m_deltaY * t);
}

Action* ScaleTo::copyWithZone() { return create(m_duration, m_endX, m_endY); }

// m_endX and m_endY hold the factors.
ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return createRef<ScaleBy>(duration, fx, fy); }

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the delta the base call took by reading the factor as an end scale: from scale 2 with
  // factor 3 it is 2 * 3 - 2 = 4, ending at 6.
  m_deltaX = m_startX * m_endX - m_startX;
  m_deltaY = m_startY * m_endY - m_startY;
}

Action* ScaleBy::copyWithZone() { return create(m_duration, m_endX, m_endY); }

}  // namespace engine
