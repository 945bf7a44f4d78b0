/*
 * Switches a node's visibility on and off over the duration and restores it at stop().
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) { return createRef<Blink>(duration, times); }

bool Blink::init(float duration, unsigned times) {
  if (times == 0) {
    ENGINE_LOG_WARNING("Blink: 0 blinks, using 1");
    times = 1;
  }
  m_times = times;
  return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_visibleAtStart = target->isVisible();
}

void Blink::update(float t) {
  if (m_target == nullptr) return;
  float slice = 1.0f / static_cast<float>(m_times);
  // Each slice begins hidden and ends visible: with 2 blinks a slice is 0.5, so t = 0.6 hides the
  // node and t = 0.8 shows it.
  m_target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
  // Must precede the base call, which clears m_target.
  if (m_target) m_target->setVisible(m_visibleAtStart);
  ActionInterval::stop();
}

Action* Blink::copyWithZone() { return create(m_duration, m_times); }

}  // namespace engine
