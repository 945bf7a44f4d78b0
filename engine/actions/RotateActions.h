#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns by `degrees` (clockwise positive) from the rotation at the start; the
// result is not wrapped to 0..360.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;
  RotateBy* reverse() const { return create(m_duration, -m_angle); }

 protected:
  float m_angle = 0;
  float m_startAngle = 0;
};

}  // namespace engine
