/*
 * Plays parts back to back on one timeline. init lays out the start times, update turns its
 * fraction into seconds and walks forward from the current part, and stop ends a part that is
 * still running.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/ActionParts.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) { return createRef<Sequence>(parts); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& parts) {
  if (!checkParts(parts, "Sequence")) return false;
  m_total = 0;
  for (FiniteTimeAction* part : parts) {
    m_parts.pushBack(part);
    // Parts of 1, 0 and 2 seconds start at 0, 1 and 1, with a total of 3.
    m_starts.push_back(m_total);
    m_total += part->getDuration();
  }
  return initWithDuration(m_total);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_partRunning = false;
}

void Sequence::update(float t) {
  if (m_target == nullptr) return;
  // At the end the remaining parts finish without comparing times, so float rounding cannot leave
  // one open.
  const bool end = t >= 1;
  const float time = t * m_total;
  while (m_current < m_parts.size()) {
    FiniteTimeAction* part = m_parts.at(m_current);
    if (!m_partRunning) {
      part->startWithTarget(m_target);
      m_partRunning = true;
    }
    const float start = m_starts[m_current];
    const float d = part->getDuration();
    if (end || time >= start + d) {
      part->update(1);
      part->stop();
      m_partRunning = false;
      ++m_current;
      continue;
    }
    // A negative t from an easing can reach a zero-length first part before its end, and this test
    // then avoids dividing by zero.
    if (d > 0) part->update((time - start) / d);
    break;
  }
}

void Sequence::stop() {
  if (m_partRunning) {
    // Cleared before the call, so a nested stop does not stop the part again.
    m_partRunning = false;
    m_parts.at(m_current)->stop();
  }
  ActionInterval::stop();
}

Action* Sequence::copyWithZone() {
  std::vector<FiniteTimeAction*> copies;
  return copyParts(m_parts.items(), copies, "Sequence") ? create(copies) : nullptr;
}

}  // namespace engine
