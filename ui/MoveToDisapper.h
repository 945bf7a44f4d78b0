#pragma once

#include "engine/actions/MoveActions.h"

// A move to a goal that hides its target once it has come within 10 points
// of it (tested on the position before each step, so one frame after).
class MoveToDisapper : public engine::MoveTo {
 public:
  static MoveToDisapper* create(float duration, const engine::Point& goal);

  void update(float t) override;
  engine::Action* copyWithZone() override;
};
