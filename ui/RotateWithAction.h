#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {
class Node;
}

// Told once when a RotateWithAction's inner action is done.
class RotationDelegate {
 public:
  virtual ~RotationDelegate() = default;
  virtual void endAction(engine::Node* node) = 0;
};

// Runs an inner action and turns the target along its path: after each step
// the rotation is the direction of that step's movement plus 45 degrees
// (-45 when it did not move). Its work is all in step, so it runs directly
// on its node, never inside a sequence.
class RotateWithAction : public engine::ActionInterval {
 public:
  // Retains the inner action; the delegate is not owned and may be null.
  static RotateWithAction* create(engine::ActionInterval* inner, RotationDelegate* delegate);
  bool init(engine::ActionInterval* inner, RotationDelegate* delegate);
  ~RotateWithAction() override;

  void setInnerAction(engine::ActionInterval* inner);
  engine::ActionInterval* getInnerAction() const { return m_inner; }

  void startWithTarget(engine::Node* target) override;
  void step(float dt) override;
  void update(float) override {}
  void stop() override;
  bool isDone() override;
  engine::Action* copyWithZone() override;

 private:
  RotationDelegate* m_delegate = nullptr;
  engine::Node* m_rotationTarget = nullptr;
  engine::ActionInterval* m_inner = nullptr;
  bool m_told = false;
};
