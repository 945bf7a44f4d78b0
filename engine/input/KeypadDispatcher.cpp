/*
 * Keeps each key delegate once and calls the method that the member pointer names on every
 * delegate still registered.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/KeypadDelegate.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (delegate == nullptr) {
    ENGINE_LOG_ERROR("KeypadDispatcher: null delegate ignored");
    return;
  }
  if (isRegistered(delegate)) return;
  Entry entry;
  // Priority stays 0 for every entry, so it never decides the order.
  entry.delegate = delegate;
  m_delegates.add(entry);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  if (!m_delegates.remove(delegate)) {
    ENGINE_LOG_WARNING("KeypadDispatcher: delegate %p is not registered; removal ignored",
                       static_cast<const void*>(delegate));
  }
}

void KeypadDispatcher::dispatch(void (KeypadDelegate::*key)()) {
  for (const auto& entry : m_delegates.snapshot()) {
    // Checked just before each call, because an earlier delegate may have removed a later one
    // during this same press.
    if (entry->removed) continue;
    DelegateCallGuard guard(entry->delegate);
    (entry->delegate->*key)();
  }
}

}  // namespace engine
