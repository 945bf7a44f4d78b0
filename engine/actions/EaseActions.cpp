/*
 * Reshapes the time of an inner interval action. The wrapper takes its duration from the inner
 * action, starts and stops it along with itself, and passes update's fraction through the virtual
 * ease on the way in. Derived kinds therefore supply a curve and a matching copy.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/actions/ActionParts.h"
#include "engine/base/Log.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
  if (!holdInner(inner, m_inner, "ActionEase")) return false;
  return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
  if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::update(float t) { m_inner->update(ease(t)); }

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

Action* ActionEase::copyWithZone() {
  ActionInterval* inner = copyInner(m_inner, "ActionEase");
  return inner ? create(inner) : nullptr;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
  return createRef<EaseElasticIn>(inner, period);
}

bool EaseElasticIn::init(ActionInterval* inner, float period) {
  // Written as a negated test so that NaN is replaced too, not just zero and negative periods;
  // ease divides by the period.
  if (!(period > 0)) {
    ENGINE_LOG_WARNING("EaseElasticIn: bad period %f, using %f", static_cast<double>(period),
                       static_cast<double>(kDefaultPeriod));
    period = kDefaultPeriod;
  }
  m_period = period;
  return ActionEase::init(inner);
}

float EaseElasticIn::ease(float t) const {
  // With period 0.3 the formula gives about -0.0005 at t = 0, so the ends are pinned to exactly 0
  // and 1.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr double kTwoPi = 6.283185307179586;
  double s = t - 1.0;
  return static_cast<float>(-std::pow(2.0, 10 * s) * std::sin((s - m_period / 4.0) * kTwoPi / m_period));
}

Action* EaseElasticIn::copyWithZone() {
  ActionInterval* inner = copyInner(m_inner, "EaseElasticIn");
  return inner ? create(inner, m_period) : nullptr;
}

}  // namespace engine
