#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// A straight flight from `from` to `to` whose children trail behind the
// target, `spacing` apart along the flight's direction. The target leaves its
// parent when it arrives; with a duration of 0 or less it arrives at the
// first step.
class FlyTailAction : public engine::ActionInterval {
 public:
  static FlyTailAction* create(float duration, const engine::Point& from, const engine::Point& to,
                               int tailCount, float spacing);
  bool init(float duration, const engine::Point& from, const engine::Point& to, int tailCount, float spacing);

  // Does the whole flight, so the action also works as a part of a sequence.
  void update(float t) override;
  bool isDone() override;
  engine::Action* copyWithZone() override;

 private:
  void placeTail();

  float m_spacing = 0;
  engine::Point m_from;
  engine::Point m_to;
  engine::Point m_direction;
  engine::Point m_velocity;
  int m_tailCount = 0;
};
