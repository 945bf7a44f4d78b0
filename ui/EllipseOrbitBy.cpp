/*
 * Moves a node once around an ellipse by computing an absolute position from the action's progress
 * t. The shape is fixed at init, which derives the second semi-axis.
 */
#include "ui/EllipseOrbitBy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kTwoPi = 6.283185f;
}  // namespace

EllipseOrbitBy* EllipseOrbitBy::actionWithDuration(float duration, const EllipseOrbitConfig& config) {
  return engine::createRef<EllipseOrbitBy>(duration, config);
}

bool EllipseOrbitBy::init(float duration, const EllipseOrbitConfig& config) {
  m_config = config;
  if (config.c > config.a) {
    ENGINE_LOG_WARNING("EllipseOrbitBy: focal distance %f beyond the semi-axis %f, the orbit is flat",
                       static_cast<double>(config.c), static_cast<double>(config.a));
  }
  // With a = 5 and c = 3 this gives 4. The max keeps the root's argument from going negative,
  // which would yield NaN.
  m_b = std::sqrt(std::max(0.0f, config.a * config.a - config.c * config.c));
  return initWithDuration(duration);
}

void EllipseOrbitBy::update(float t) {
  // For a = 5, b = 4 the offsets run (-5, 0) at t = 0, (0, 4) at 0.25 and (5, 0) at 0.5.
  if (!m_target) return;
  m_target->setPosition(m_config.centre +
                        engine::Point(-m_config.a * std::cos(kTwoPi * t), m_b * std::sin(kTwoPi * t)));
}

engine::Action* EllipseOrbitBy::copyWithZone() { return actionWithDuration(m_duration, m_config); }
