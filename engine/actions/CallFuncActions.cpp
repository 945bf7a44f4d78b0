/*
 * Wraps call-backs as instant actions. The factories pass a callable taking a node to init, and
 * update invokes it with the action's node.
 */
#include "engine/actions/CallFuncActions.h"

#include "engine/base/Log.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
  if (!fn) {
    ENGINE_LOG_ERROR("CallFunc: empty function");
    return nullptr;
  }
  return createCall<CallFunc>(nullptr, [fn = std::move(fn)](Node*) { fn(); });
}

bool CallFunc::init(Ref* target, std::function<void(Node*)> call) {
  if (!call) {
    ENGINE_LOG_ERROR("CallFunc: empty function");
    return false;
  }
  m_callTarget = target;
  // The lambdas built by the factories capture this target as a raw pointer, so this retain keeps
  // it valid until the destructor releases it.
  if (m_callTarget) m_callTarget->retain();
  m_call = std::move(call);
  return true;
}

CallFunc::~CallFunc() {
  if (m_callTarget) m_callTarget->release();
}

void CallFunc::update(float) {
  // The call may stop this action and free its node's last other owner.
  RefGuard keepSelf(this);
  RefGuard keepNode(m_target);
  m_call(m_target);
}

// The kinds override this so that a copy keeps its own type.
Action* CallFunc::copyWithZone() { return createCall<CallFunc>(m_callTarget, m_call); }

Action* CallFuncN::copyWithZone() { return createCall<CallFuncN>(m_callTarget, m_call); }

Action* CallFuncND::copyWithZone() { return createCall<CallFuncND>(m_callTarget, m_call); }

}  // namespace engine
