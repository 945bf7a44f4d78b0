#include "game/data/StoryManager.h"

namespace Corvale {

StoryManager* StoryManager::init() {
  if (StoryManager* existing = getSingletonPtr()) return existing;
  return new StoryManager();
}

void StoryManager::destroy() { delete getSingletonPtr(); }

}  // namespace Corvale
