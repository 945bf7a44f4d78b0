#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs the inner action `times` times; its duration is times × the inner's.
// Each pass starts the inner action again from the target's state at that
// moment, so relative moves add up and a shake that returns to its place ends
// where it began. Every pass ends with the inner's update(1) and stop(), also
// when one step jumps past several passes: instant parts fire once per pass.
// Zero times runs nothing.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* inner, unsigned times);
  bool init(FiniteTimeAction* inner, unsigned times);
  ~Repeat() override;

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* copyWithZone() override;

  FiniteTimeAction* getInnerAction() const { return m_inner; }

 private:
  FiniteTimeAction* m_inner = nullptr;  // retained
  unsigned m_times = 0;
  unsigned m_pass = 0;  // passes ended
  bool m_innerRunning = false;
};

// Runs the inner action again and again; never done. A pass that ends within
// a step restarts the inner action from the target's state and hands the rest
// of the step's time to the new pass. An inner action of zero duration runs
// one pass a frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* inner);
  bool init(ActionInterval* inner);
  ~RepeatForever() override;

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() override { return false; }
  void stop() override;
  Action* copyWithZone() override;

  ActionInterval* getInnerAction() const { return m_inner; }

 private:
  ActionInterval* m_inner = nullptr;  // retained
};

}  // namespace engine
