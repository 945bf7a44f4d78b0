#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action spread over its duration.
//
// step(dt): on the first tick elapsed = 0 and the first-tick flag clears,
// otherwise elapsed += dt; then update(clamp(elapsed / max(duration, FLT_EPSILON), 0, 1)).
// A duration of 0 calls update(1) at the first step and is done at once.
// isDone(): elapsed >= duration.
//
// To subclass: call initWithDuration from the kind's init, capture the
// target's start state in startWithTarget (call the base first), set the
// target's state from t in update, and return a fresh create(...) from
// copyWithZone. step and isDone may be overridden freely; m_elapsed and
// m_firstTick are there for that. Composites drive their parts directly with
// startWithTarget, update(t) and stop.
//
//   class Lift : public ActionInterval {
//    public:
//     static Lift* create(float d, float dy) { return createRef<Lift>(d, dy); }
//     bool init(float d, float dy) { m_dy = dy; return initWithDuration(d); }
//     void startWithTarget(Node* t) override { ActionInterval::startWithTarget(t); m_y0 = t->getPositionY();
//     } void update(float t) override { if (m_target) m_target->setPositionY(m_y0 + m_dy * t); } Action*
//     copyWithZone() override { return create(m_duration, m_dy); }
//    private:
//     float m_dy = 0, m_y0 = 0;
//   };
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() override { return m_elapsed >= m_duration; }

  float getElapsed() const { return m_elapsed; }
  bool isFirstTick() const { return m_firstTick; }

 protected:
  ActionInterval() = default;
  // The fraction step() passes to update().
  float fraction() const;

  float m_elapsed = 0;
  bool m_firstTick = true;
};

}  // namespace engine
