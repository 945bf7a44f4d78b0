#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action without duration: fires once, at its first step, with update(1).
// Subclasses override update.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() override { return m_done; }

 protected:
  ActionInstant() = default;
  bool m_done = false;
};

}  // namespace engine
