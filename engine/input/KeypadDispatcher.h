#pragma once

#include "engine/input/DelegateList.h"
#include "engine/input/KeypadDelegate.h"

namespace engine {

// The back and menu keys go to every registered delegate in order of
// registration, on a snapshot of the list: a delegate registered during a press
// waits for the next press, one removed during it is not called.
class KeypadDispatcher {
 public:
  // A second add of the same delegate is ignored.
  void addDelegate(KeypadDelegate* delegate);
  // A delegate not registered (removed twice) is logged.
  void removeDelegate(KeypadDelegate* delegate);
  bool isRegistered(const KeypadDelegate* delegate) const { return m_delegates.find(delegate) != nullptr; }
  size_t getDelegateCount() const { return m_delegates.size(); }

  void dispatchBackKey() { dispatch(&KeypadDelegate::keyBackClicked); }
  void dispatchMenuKey() { dispatch(&KeypadDelegate::keyMenuClicked); }

 private:
  struct Entry {
    using Delegate = KeypadDelegate;
    KeypadDelegate* delegate = nullptr;
    int priority = 0;
    bool removed = false;
  };
  void dispatch(void (KeypadDelegate::*key)());

  DelegateList<Entry> m_delegates;
};

}  // namespace engine
