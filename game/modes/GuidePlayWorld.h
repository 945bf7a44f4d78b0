#pragma once

#include "game/play/GameWorld.h"

namespace Corvale {

// The tutorial's world. Stand-in until the tutorial lands: a world in story
// mode 1 on the story of chapter 1, node 0.
class GuidePlayWorld : public GameWorld {
 public:
  static GuidePlayWorld* create(float width, float height, float cellSize, LevelInfo::LevelType type,
                                int bigLevel);
  void setStoryMode() override;
};

}  // namespace Corvale
