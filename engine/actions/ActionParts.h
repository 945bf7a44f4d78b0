#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Helpers of the actions made of other actions: the composites (Sequence,
// Spawn) and the wrappers (Repeat, RepeatForever, the eases).

// True when there is at least one part and none is null; otherwise logs under `who`.
bool checkParts(const std::vector<FiniteTimeAction*>& parts, const char* who);

// Copies every part into `copies`; false (logged under `who`) when a part
// cannot be copied.
bool copyParts(const std::vector<FiniteTimeAction*>& parts, std::vector<FiniteTimeAction*>& copies,
               const char* who);

void logNullInner(const char* who);
void logCannotCopy(const char* who);

// Retains the wrapped action into `slot`; false (logged under `who`) when it is null.
template <class T>
bool holdInner(T* inner, T*& slot, const char* who) {
  if (inner == nullptr) {
    logNullInner(who);
    return false;
  }
  inner->retain();
  slot = inner;
  return true;
}

// A copy of a wrapper's inner action; null (logged under `who`) when it cannot be copied.
template <class T>
T* copyInner(T* inner, const char* who) {
  T* copy = copyAction(inner);
  if (copy == nullptr) logCannotCopy(who);
  return copy;
}

}  // namespace engine
