#pragma once

#include <vector>

#include "engine/input/DelegateList.h"

namespace engine {

class Touch;
class TouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches (design points) to the registered delegates.
//
// Targeted delegates come first, lower priorities first, equal priorities in
// order of registration. At a began each may claim the touch; a claimer that
// swallows keeps it from every later delegate. Moved, ended and cancelled go
// only to the touch's claimers, in the same order. Standard delegates then get
// one call per phase with the touches no swallowing claimer took.
//
// Registrations made during a dispatch wait for the next one; a delegate
// removed during a dispatch gets nothing more of it.
class TouchDispatcher {
 public:
  // A delegate already registered (either way) is logged and left as it is.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  // Quiet for a delegate not registered: leaving scenes remove every
  // registration and their layers unregister after that.
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool isRegistered(const TouchDelegate* delegate) const;
  size_t getDelegateCount() const { return m_targeted.size() + m_standard.size(); }

  // One phase of a batch of touches, each at most once.
  void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

 private:
  struct Entry {
    using Delegate = TouchDelegate;
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool removed = false;
    bool swallows = false;
    std::vector<const Touch*> claims;  // targeted only
  };
  using Entries = std::vector<DelegateList<Entry>::EntryPtr>;

  bool add(DelegateList<Entry>& list, TouchDelegate* delegate, int priority, bool swallows);
  // Answers whether a swallowing claimer kept the touch.
  bool deliverTargeted(TouchPhase phase, Touch* touch, const Entries& entries);

  DelegateList<Entry> m_targeted;
  DelegateList<Entry> m_standard;
};

}  // namespace engine
