#pragma once

#include "engine/actions/ActionInterval.h"

// A short press bounce: the target squashes to 0.75 x `scale` at the first
// step, is back at `scale` about 0.1 s later, and about 0.2 s after the start
// every action of the target stops, this one included, whatever the duration.
class BoundenceAction : public engine::ActionInterval {
 public:
  static BoundenceAction* create(float duration, float scale);
  bool init(float duration, float scale);

  void step(float dt) override;
  engine::Action* copyWithZone() override;

 private:
  int m_stage = 0;
  float m_stageTime = 0;
  float m_scale = 1;
};
