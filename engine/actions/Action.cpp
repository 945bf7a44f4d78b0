/*
 * Supplies the default behaviour of actions: binding and unbinding the target, empty step and
 * update, and a copy that logs and fails.
 */
#include "engine/actions/Action.h"

#include <typeinfo>

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  m_target = target;
  m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

Action* Action::copyWithZone() {
  ENGINE_LOG_ERROR("copyWithZone: %s cannot be copied", typeid(*this).name());
  return nullptr;
}

}  // namespace engine
