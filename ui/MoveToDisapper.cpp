/*
 * Each update reads the target's position, takes the inherited stacked step, then decides from the
 * earlier reading whether to hide the target; nothing here makes it visible again.
 */
#include "ui/MoveToDisapper.h"

#include "engine/scene/Node.h"

namespace {
constexpr float kHideDistance = 10;
}  // namespace

MoveToDisapper* MoveToDisapper::create(float duration, const engine::Point& goal) {
  return engine::createRef<MoveToDisapper>(duration, goal);
}

void MoveToDisapper::update(float t) {
  if (!m_target) return;
  const engine::Point before = m_target->getPosition();
  engine::stepStackedMove(m_target, m_startPosition, m_previousPosition, m_positionDelta * t);
  if (before.distance(m_endPosition) < kHideDistance) m_target->setVisible(false);
}

engine::Action* MoveToDisapper::copyWithZone() { return create(m_duration, m_endPosition); }
