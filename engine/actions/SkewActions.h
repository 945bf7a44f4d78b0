#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Skews from the target's skew at the start to the given angles (degrees).
class SkewTo : public ActionInterval {
 public:
  static SkewTo* create(float duration, float skewX, float skewY);
  bool init(float duration, float skewX, float skewY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;

 protected:
  float m_startX = 0, m_startY = 0;
  float m_endX = 0, m_endY = 0;
  float m_deltaX = 0, m_deltaY = 0;
};

// Skews by the given angles from the skew at the start.
class SkewBy : public SkewTo {
 public:
  static SkewBy* create(float duration, float deltaX, float deltaY);

  void startWithTarget(Node* target) override;
  Action* copyWithZone() override;
};

}  // namespace engine
