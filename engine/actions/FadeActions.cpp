/*
 * Interpolates a node's opacity linearly from a start value, fixed when the action starts, to a
 * target value.
 */
#include "engine/actions/FadeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }

bool FadeTo::initFade(float duration, int from, int to) {
  m_from = from;
  m_to = to;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The start is either the sentinel, which reads the node, or a fixed opacity such as FadeIn's 0.
  m_startOpacity = static_cast<float>(m_from == kFromTarget ? target->getOpacity() : m_from);
}

void FadeTo::update(float t) {
  if (m_target == nullptr) return;
  // An easing may overshoot: keep the byte in range.
  float value = m_startOpacity + (static_cast<float>(m_to) - m_startOpacity) * t;
  // Fading 200 to 255 at t = 1.2 gives 266, which would become 10 as a byte without the clamp.
  m_target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

Action* FadeTo::copyWithZone() { return create(m_duration, static_cast<uint8_t>(m_to)); }

}  // namespace engine
