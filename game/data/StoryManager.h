#pragma once

#include "framework/PimSingleton.h"

namespace Corvale {

// The story mode: 0 normal play, 1 the tutorial world.
enum StoryManagerGuide { STORY_MODE_NORMAL = 0, STORY_MODE_GUIDE = 1 };

// Stand-in until the story and tutorial managers land: the story mode only.
// Without an instance the mode is normal play.
class StoryManager : public Singleton<StoryManager> {
 public:
  static StoryManager* init();
  static void destroy();

  void setMode(StoryManagerGuide mode) { m_mode = mode; }
  StoryManagerGuide getMode() const { return m_mode; }

 private:
  StoryManagerGuide m_mode = STORY_MODE_NORMAL;
};

}  // namespace Corvale
