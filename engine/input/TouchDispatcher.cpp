/*
 * Runs one phase of a batch through the targeted delegates touch by touch, then gives what is left
 * to the standard delegates in one call. A began stores claims in the delegates' entries and later
 * phases look them up by Touch pointer, so a sequence must use the same object from began to its
 * end. Handlers may register and remove delegates meanwhile, which is why the loops run on
 * snapshots and test the removed flag before each call.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {
namespace {

// Answers whether a began was claimed (true for the other phases).
bool callTargeted(TouchDelegate* d, TouchPhase phase, Touch* touch) {
  DelegateCallGuard guard(d);
  switch (phase) {
    case TouchPhase::Began: return d->onTouchBegan(touch);
    case TouchPhase::Moved: d->onTouchMoved(touch); break;
    case TouchPhase::Ended: d->onTouchEnded(touch); break;
    case TouchPhase::Cancelled: d->onTouchCancelled(touch); break;
  }
  return true;
}

void callStandard(TouchDelegate* d, TouchPhase phase, const std::vector<Touch*>& touches) {
  DelegateCallGuard guard(d);
  switch (phase) {
    case TouchPhase::Began: d->onTouchesBegan(touches); break;
    case TouchPhase::Moved: d->onTouchesMoved(touches); break;
    case TouchPhase::Ended: d->onTouchesEnded(touches); break;
    case TouchPhase::Cancelled: d->onTouchesCancelled(touches); break;
  }
}

}  // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  add(m_targeted, delegate, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  add(m_standard, delegate, priority, false);
}

bool TouchDispatcher::add(DelegateList<Entry>& list, TouchDelegate* delegate, int priority, bool swallows) {
  if (delegate == nullptr) {
    ENGINE_LOG_ERROR("TouchDispatcher: null delegate ignored");
    return false;
  }
  // Looks in both lists, so a delegate sits in at most one of them; removeDelegate relies on this
  // when it stops at the first list that had it.
  if (isRegistered(delegate)) {
    ENGINE_LOG_WARNING("TouchDispatcher: delegate %p already registered; second registration ignored",
                       static_cast<const void*>(delegate));
    return false;
  }
  Entry entry;
  entry.delegate = delegate;
  entry.priority = priority;
  entry.swallows = swallows;
  list.add(std::move(entry));
  return true;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  if (!m_targeted.remove(delegate)) m_standard.remove(delegate);
}

void TouchDispatcher::removeAllDelegates() {
  m_targeted.clear();
  m_standard.clear();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
  return m_targeted.find(delegate) != nullptr || m_standard.find(delegate) != nullptr;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
  if (touches.empty()) return;
  std::vector<Touch*> rest;
  rest.reserve(touches.size());
  // One snapshot serves the whole batch: a targeted delegate added while the first touch is
  // handled does not see the second.
  Entries targeted = m_targeted.snapshot();
  for (Touch* touch : touches) {
    // A touch claimed without swallowing still lands in rest, so standard delegates get it as
    // well.
    if (!deliverTargeted(phase, touch, targeted)) rest.push_back(touch);
  }
  if (rest.empty()) return;
  for (const auto& entry : m_standard.snapshot()) {
    if (!entry->removed) callStandard(entry->delegate, phase, rest);
  }
}

bool TouchDispatcher::deliverTargeted(TouchPhase phase, Touch* touch, const Entries& entries) {
  for (const auto& entry : entries) {
    if (entry->removed) continue;
    if (phase == TouchPhase::Began) {
      if (!callTargeted(entry->delegate, phase, touch)) continue;
      // A delegate that removed itself inside its own began gets no claim.
      if (!entry->removed) entry->claims.push_back(touch);
    } else {
      auto& claims = entry->claims;
      auto it = std::find(claims.begin(), claims.end(), touch);
      if (it == claims.end()) continue;
      // The claim goes before the call. A handler that cancels every touch from its ended call
      // starts a nested dispatch, and it must not get a cancelled for this touch too. The iterator
      // is also not used once foreign code has run.
      if (phase != TouchPhase::Moved) claims.erase(it);
      callTargeted(entry->delegate, phase, touch);
    }
    // Only claimers get this far. If the first delegate claims without swallowing and the second
    // claims and swallows, the third and the standard delegates never hear of the touch.
    if (entry->swallows) return true;
  }
  return false;
}

}  // namespace engine
