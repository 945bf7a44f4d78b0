#pragma once

#include <functional>
#include <type_traits>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Instant call-backs: they fire once, at their first step (in a sequence: when
// the sequence reaches them). The call-back's target is retained while the
// action exists, so a call-back never reaches a freed object; the target and
// the action stay alive through the call even if it stops the action or
// removes its node.

// Calls target->fn().
class CallFunc : public ActionInstant {
 public:
  template <class T>
  static CallFunc* create(T* target, void (T::*fn)()) {
    static_assert(std::is_base_of_v<Ref, T>, "the call-back's target must be a Ref");
    return createCall<CallFunc>(target, [target, fn](Node*) { (target->*fn)(); });
  }
  // A call-back without a target to retain (the function keeps what it needs).
  static CallFunc* create(std::function<void()> fn);
  ~CallFunc() override;

  void update(float t) override;
  Action* copyWithZone() override;

  // The retained target of the call (null for a plain function).
  Ref* getCallTarget() const { return m_callTarget; }

  // Implementation of the factories.
  bool init(Ref* target, std::function<void(Node*)> call);

 protected:
  template <class Kind>
  static Kind* createCall(Ref* target, std::function<void(Node*)> call) {
    return createRef<Kind>(target, std::move(call));
  }

  Ref* m_callTarget = nullptr;
  std::function<void(Node*)> m_call;  // takes the action's node
};

// Calls target->fn(node), the node being the action's target.
class CallFuncN : public CallFunc {
 public:
  template <class T>
  static CallFuncN* create(T* target, void (T::*fn)(Node*)) {
    static_assert(std::is_base_of_v<Ref, T>, "the call-back's target must be a Ref");
    return createCall<CallFuncN>(target, [target, fn](Node* node) { (target->*fn)(node); });
  }
  static CallFuncN* create(std::function<void(Node*)> fn) {
    return createCall<CallFuncN>(nullptr, std::move(fn));
  }
  Action* copyWithZone() override;
};

// Calls target->fn(node, data); the data pointer is not owned.
class CallFuncND : public CallFunc {
 public:
  template <class T>
  static CallFuncND* create(T* target, void (T::*fn)(Node*, void*), void* data) {
    static_assert(std::is_base_of_v<Ref, T>, "the call-back's target must be a Ref");
    return createCall<CallFuncND>(target, [target, fn, data](Node* node) { (target->*fn)(node, data); });
  }
  Action* copyWithZone() override;
};

}  // namespace engine
