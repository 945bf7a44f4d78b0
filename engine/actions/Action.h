#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// The base of every action. The action manager drives it:
//   startWithTarget(node) once, then every frame step(dt) followed by isDone();
//   a done action gets stop() and is removed.
// step, update and isDone may stop actions, remove the target from its parent
// or run new actions: the manager keeps the action and its target alive for the
// length of each call.
class Action : public Ref {
 public:
  // Binds the target (not retained: the manager retains it while it runs).
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped; the target is unbound.
  virtual void stop();
  virtual bool isDone() { return true; }
  // One frame: dt in seconds.
  virtual void step(float dt);
  // t in 0..1 (eased where an easing wraps the action).
  virtual void update(float t);
  // A fresh copy, autoreleased and ready to run on another node; null for
  // kinds that cannot be copied (logged).
  virtual Action* copyWithZone();

  Node* getTarget() const { return m_target; }
  void setTarget(Node* target) { m_target = target; }
  // The node the action was started on; stays set after stop().
  Node* getOriginalTarget() const { return m_originalTarget; }

  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Action() = default;

  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = kNoTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }

 protected:
  FiniteTimeAction() = default;
  float m_duration = 0;
};

// A copy of `action` as its own kind (autoreleased); null, logged, for a kind
// that cannot be copied. Composites copy their parts with it.
template <class T>
T* copyAction(T* action) {
  return action ? dynamic_cast<T*>(action->copyWithZone()) : nullptr;
}

}  // namespace engine
