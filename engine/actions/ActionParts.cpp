/*
 * Checks and copies lists of inner actions, logging failures under the caller's name.
 */
#include "engine/actions/ActionParts.h"

#include "engine/base/Log.h"

namespace engine {

bool checkParts(const std::vector<FiniteTimeAction*>& parts, const char* who) {
  if (parts.empty()) {
    ENGINE_LOG_ERROR("%s: no parts", who);
    return false;
  }
  for (FiniteTimeAction* part : parts) {
    if (part == nullptr) {
      ENGINE_LOG_ERROR("%s: a part is null", who);
      return false;
    }
  }
  return true;
}

bool copyParts(const std::vector<FiniteTimeAction*>& parts, std::vector<FiniteTimeAction*>& copies,
               const char* who) {
  copies.clear();
  for (FiniteTimeAction* part : parts) {
    FiniteTimeAction* copy = copyInner(part, who);
    // Stops at the first failure and leaves the earlier copies in the list. The copies are
    // autoreleased and not retained here, so a caller that keeps them must retain them.
    if (copy == nullptr) return false;
    copies.push_back(copy);
  }
  return true;
}

void logNullInner(const char* who) { ENGINE_LOG_ERROR("%s: null inner action", who); }

void logCannotCopy(const char* who) { ENGINE_LOG_ERROR("%s: an inner action cannot be copied", who); }

}  // namespace engine
