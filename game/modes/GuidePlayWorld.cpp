/*
 * Creates the tutorial's world and points the story at stage 1. create() hands out an autoreleased
 * world, so a caller that keeps it needs a reference of its own.
 */
#include "game/modes/GuidePlayWorld.h"

#include "game/data/StoryManager.h"

namespace Corvale {

GuidePlayWorld* GuidePlayWorld::create(float width, float height, float cellSize, LevelInfo::LevelType type,
                                       int bigLevel) {
  GuidePlayWorld* world = new GuidePlayWorld();
  world->init(width, height, cellSize, type, bigLevel);
  world->autorelease();
  return world;
}

void GuidePlayWorld::setStoryMode() {
  // Set before the story check, so the stage is 1 even without a StoryManager.
  m_currentStage = 1;
  StoryManager* story = StoryManager::getSingletonPtr();
  if (story == nullptr) return;
  story->setMode(STORY_MODE_TUTORIAL);
  story->SetStoryLevel(1, 0, m_currentStage);
}

}  // namespace Corvale
