/*
 * Flies a node along a straight line, lines its children up behind it and removes it on arrival.
 * init derives direction and velocity; each update places the target, then the tail, then records
 * the elapsed time that isDone tests.
 */
#include "ui/FlyTailAction.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

FlyTailAction* FlyTailAction::create(float duration, const engine::Point& from, const engine::Point& to,
                                     int tailCount, float spacing) {
  return engine::createRef<FlyTailAction>(duration, from, to, tailCount, spacing);
}

bool FlyTailAction::init(float duration, const engine::Point& from, const engine::Point& to, int tailCount,
                         float spacing) {
  if (!initWithDuration(duration)) return false;
  m_spacing = spacing;
  m_from = from;
  m_to = to;
  const engine::Point way = to - from;
  const float length = way.length();
  // Equal end points have no direction; the zero vector avoids a division by zero and puts the
  // children at the target's origin.
  m_direction = length > 0 ? way / length : engine::Point();
  // No speed for a flight without duration: it is at its goal at once.
  m_velocity = m_duration > 0 ? way / m_duration : engine::Point();
  m_tailCount = tailCount;
  return true;
}

void FlyTailAction::update(float t) {
  ENGINE_LOG_DEBUG("tail %f", static_cast<double>(t));
  if (m_target) {
    m_target->setPosition(m_duration > 0 ? m_from + m_velocity * (m_duration * t) : m_to);
    placeTail();
  }
  // Derived from t, so isDone also works where only update is called. The call below is made for
  // its side effect, the removal, and so comes after the placing.
  m_elapsed = m_duration * t;
  isDone();
}

void FlyTailAction::placeTail() {
  int i = 0;
  for (engine::Node* child : m_target->getChildren()) {
    // With spacing 10 and direction (1, 0) the children stand at x = 0, -10 and -20 in the
    // target's space.
    child->setPosition(m_direction * (-i * m_spacing));
    ++i;
  }
}

bool FlyTailAction::isDone() {
  if (m_elapsed < m_duration || !m_target) return false;
  // The manager (or the sequence) keeps this action alive through the removal.
  m_target->removeFromParentAndCleanup(true);
  return true;
}

engine::Action* FlyTailAction::copyWithZone() {
  return create(m_duration, m_from, m_to, m_tailCount, m_spacing);
}
