/*
 * An action for tests that moves a node along x and records how it was driven. Starting it stores
 * the node's x, and each update places the node from that stored value, so repeated updates do not
 * add up.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace enginetest {

// Moves its target's x by `dx` over the duration and counts its steps.
class Nudge : public engine::ActionInterval {
 public:
  static Nudge* create(float duration, float dx) { return engine::createRef<Nudge>(duration, dx); }
  bool init(float duration, float dx) {
    m_dx = dx;
    return initWithDuration(duration);
  }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    m_startX = target->getPositionX();
  }
  void step(float dt) override {
    ++steps;
    ActionInterval::step(dt);
  }
  void update(float t) override {
    // From x 5 with m_dx 10, t 0.5 gives 10.
    if (m_target) m_target->setPositionX(m_startX + m_dx * t);
    lastT = t;
  }
  int steps = 0;
  float lastT = -1;

 private:
  float m_dx = 0;
  float m_startX = 0;
};

}  // namespace enginetest
