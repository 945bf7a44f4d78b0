/*
 * Moves a node by interpolated offsets while tolerating position changes made by others. Starting
 * records the node's position, and updates go through the shared step, which corrects that start
 * before placing the node. MoveTo differs just in deriving its delta at the start.
 */
#include "engine/actions/MoveActions.h"

namespace engine {

void stepStackedMove(Node* target, Point& start, Point& previous, const Point& offset) {
  // With start 0, previous 10 and the node dragged to 15, start becomes 5, so an offset of 20 puts
  // the node at 25.
  start += target->getPosition() - previous;
  Point next = start + offset;
  target->setPosition(next);
  previous = next;
}

MoveBy* MoveBy::create(float duration, const Point& delta) { return createRef<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Point& delta) {
  m_positionDelta = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startPosition = m_previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
  if (m_target) stepStackedMove(m_target, m_startPosition, m_previousPosition, m_positionDelta * t);
}

Action* MoveBy::copyWithZone() { return create(m_duration, m_positionDelta); }

MoveBy* MoveBy::reverse() const { return create(m_duration, -m_positionDelta); }

MoveTo* MoveTo::create(float duration, const Point& position) {
  return createRef<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
  m_endPosition = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Needs the start position the base call has just recorded. The delta is then fixed, so a later
  // drag shifts the final position by the same amount.
  m_positionDelta = m_endPosition - m_startPosition;
}

Action* MoveTo::copyWithZone() { return create(m_duration, m_endPosition); }

}  // namespace engine
