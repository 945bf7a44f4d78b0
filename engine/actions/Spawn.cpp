/*
 * Runs parts side by side on one clock. init takes the longest duration, starting the action
 * starts the parts, and update converts its fraction into seconds and rescales it per part. The
 * running flags are shared by update and stop, so a part that has ended is not stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/ActionParts.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) { return createRef<Spawn>(parts); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& parts) {
  if (!checkParts(parts, "Spawn")) return false;
  m_longest = 0;
  for (FiniteTimeAction* part : parts) {
    m_parts.pushBack(part);
    m_longest = std::max(m_longest, part->getDuration());
  }
  // Sized here because the start, update and stop index it in step with the parts.
  m_running.assign(parts.size(), 0);
  return initWithDuration(m_longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (size_t i = 0; i < m_parts.size(); ++i) {
    m_parts.at(i)->startWithTarget(target);
    m_running[i] = 1;
  }
}

void Spawn::update(float t) {
  if (m_target == nullptr) return;
  const bool end = t >= 1;
  const float time = t * m_longest;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    if (!m_running[i]) continue;
    FiniteTimeAction* part = m_parts.at(i);
    const float d = part->getDuration();
    // With parts of 1 and 4 seconds, t = 0.5 is second 2: the first part ends and the second gets
    // 2 / 4 = 0.5.
    if (end || time >= d) {
      part->update(1);
      part->stop();
      // An ended part stays ended until the next start, even if an easing swings t back.
      m_running[i] = 0;
    } else if (d > 0) {
      part->update(time / d);
    }
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < m_parts.size(); ++i) {
    if (m_running[i]) {
      m_running[i] = 0;
      m_parts.at(i)->stop();
    }
  }
  ActionInterval::stop();
}

Action* Spawn::copyWithZone() {
  std::vector<FiniteTimeAction*> copies;
  return copyParts(m_parts.items(), copies, "Spawn") ? create(copies) : nullptr;
}

}  // namespace engine
