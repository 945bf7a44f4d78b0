/*
 * One step finishes the action; starting it again re-arms it.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float) {
  // Set first, so isDone() already holds while update runs.
  m_done = true;
  update(1);
}

}  // namespace engine
