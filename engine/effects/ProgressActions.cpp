/*
 * Drives a progress timer's percentage over the length of an interval action by linear
 * interpolation. One action reads its starting value from the target when it starts, the other is
 * given both ends. Each step checks the target's type, so a node of another kind is left
 * unchanged.
 */
#include "engine/effects/ProgressActions.h"

#include "engine/base/Log.h"
#include "engine/effects/ProgressTimer.h"

namespace engine {
namespace {

void setTimerPercentage(Node* target, float percentage) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(percentage);
}

}  // namespace

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createRef<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
  m_to = percentage;
  return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  if (timer == nullptr) ENGINE_LOG_WARNING("ProgressTo: the target is no progress timer; nothing runs");
  // Read at each start, so running the action again continues from wherever the timer then stands.
  m_from = timer ? timer->getPercentage() : 0;
}

// From 20 to 80, t = 0.5 gives 50. The timer clamps results outside 0 to 100.
void ProgressTo::update(float t) { setTimerPercentage(m_target, m_from + (m_to - m_from) * t); }

// The copy leaves out the start value, which it reads from its own target.
Action* ProgressTo::copyWithZone() { return create(m_duration, m_to); }

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return createRef<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
  m_from = from;
  m_to = to;
  return initWithDuration(duration);
}

void ProgressFromTo::update(float t) { setTimerPercentage(m_target, m_from + (m_to - m_from) * t); }

Action* ProgressFromTo::copyWithZone() { return create(m_duration, m_from, m_to); }

}  // namespace engine
