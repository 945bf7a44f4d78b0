#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// An ellipse around `centre` with the semi-axis a along x and the focal
// distance c; the constructor zeroes the centre, the caller sets a and c.
struct EllipseOrbitConfig {
  EllipseOrbitConfig() = default;
  engine::Point centre;
  float a = 0;
  float c = 0;
};

// One clockwise turn on the ellipse, starting at its left end, in absolute
// positions. With c > a the ellipse flattens to a line (logged).
class EllipseOrbitBy : public engine::ActionInterval {
 public:
  static EllipseOrbitBy* actionWithDuration(float duration, const EllipseOrbitConfig& config);
  bool init(float duration, const EllipseOrbitConfig& config);

  void update(float t) override;
  engine::Action* copyWithZone() override;

 private:
  EllipseOrbitConfig m_config;
  float m_b = 0;
};
