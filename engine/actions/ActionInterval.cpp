/*
 * Turns elapsed frame time into the 0 to 1 fraction that update() receives.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
  // Written as a negation so that NaN, which fails every comparison, is caught too.
  if (!(duration >= 0) || std::isinf(duration)) {
    ENGINE_LOG_WARNING("ActionInterval: bad duration %f, using 0", static_cast<double>(duration));
    duration = 0;
  }
  m_duration = duration;
  m_elapsed = 0;
  m_firstTick = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0;
  m_firstTick = true;
}

float ActionInterval::fraction() const {
  if (m_duration <= 0) return 1;
  return std::clamp(m_elapsed / std::max(m_duration, FLT_EPSILON), 0.0f, 1.0f);
}

void ActionInterval::step(float dt) {
  if (m_firstTick) {
    // The first tick ignores its dt: with a duration of 1 and steps of 0.25, update() gets 0,
    // 0.25, 0.5, 0.75 and 1, finishing on the fifth step.
    m_firstTick = false;
    m_elapsed = 0;
  } else {
    m_elapsed += dt;
  }
  update(fraction());
}

}  // namespace engine
