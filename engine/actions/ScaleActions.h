#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales from the target's scale at the start to the given one.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float sx, float sy);
  bool init(float duration, float sx, float sy);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;

 protected:
  float m_startX = 1, m_startY = 1;
  float m_endX = 1, m_endY = 1;
  float m_deltaX = 0, m_deltaY = 0;
};

// Ends at the start scale times the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float fx, float fy);

  void startWithTarget(Node* target) override;
  Action* copyWithZone() override;
};

}  // namespace engine
