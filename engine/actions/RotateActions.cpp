/*
 * Rotates a node linearly. Updates set the start angle plus a fraction of the turn, so rounding
 * does not build up between steps and rotation set by others is overwritten.
 */
#include "engine/actions/RotateActions.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return createRef<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
  m_angle = degrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startAngle = target->getRotation();
}

void RotateBy::update(float t) {
  if (m_target) m_target->setRotation(m_startAngle + m_angle * t);
}

Action* RotateBy::copyWithZone() { return create(m_duration, m_angle); }

}  // namespace engine
