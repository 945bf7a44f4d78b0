/*
 * Tracks progress through a story level by comparing a stage number owned by the level with the
 * stored stage records. SetStoryLevel comes first: it picks the level, copies its records and
 * keeps a pointer to the level's counter, which the later queries read afresh. Completing a stage
 * writes through that pointer.
 */
#include "game/data/StoryManager.h"

#include "game/data/LevelTalkInfoManager.h"

namespace Corvale {

StoryManager* StoryManager::init() {
  if (StoryManager* existing = getSingletonPtr()) return existing;
  return new StoryManager();
}

void StoryManager::destroy() { delete getSingletonPtr(); }

StoryManagerGuide StoryManager::currentMode() {
  const StoryManager* manager = getSingletonPtr();
  return manager == nullptr ? STORY_MODE_NORMAL : manager->getMode();
}

void StoryManager::addStory(const Story& story) { m_allStories.push_back(story); }

void StoryManager::clearStories() {
  m_allStories.clear();
  m_levelStories.clear();
}

void StoryManager::SetStoryLevel(int big, int small, int& stage) {
  m_big = big;
  m_small = small;
  m_stageCounter = &stage;
  m_stageTalkGiven = false;
  // The copies start from the table's values again, so changes made to them during an earlier play
  // are dropped. Pointers from getCurrentGoal become invalid.
  m_levelStories.clear();
  for (const Story& story : m_allStories) {
    if (story.big == big && story.small == small) m_levelStories.push_back(story);
  }
}

void StoryManager::unbindStageCounter(const int* stage) {
  // The comparison lets an old level unbind late without cutting off a new level that has already
  // bound its own counter.
  if (stage != nullptr && stage == m_stageCounter) m_stageCounter = nullptr;
}

int StoryManager::getMaxStage() const {
  int changes = 0;
  int previous = 0;
  for (const Story& story : m_allStories) {
    if (story.big != m_big || story.small != m_small) continue;
    // Counts runs, so records of one stage must stand together: stages 1, 1, 2 make two changes
    // and give 3.
    if (story.stage != previous) ++changes;
    previous = story.stage;
  }
  return changes > 0 ? changes + 1 : 0;
}

Story* StoryManager::getCurrentGoal() {
  if (m_stageCounter == nullptr) return nullptr;
  for (Story& story : m_levelStories) {
    if (story.big == m_big && story.small == m_small && story.stage == *m_stageCounter) return &story;
  }
  return nullptr;
}

void StoryManager::completeOneStoryStage() {
  if (m_stageCounter == nullptr) return;
  ++*m_stageCounter;
  m_stageTalkGiven = false;
}

const LevelTalkInfo* StoryManager::getStageTalkInfo() {
  if (m_stageTalkGiven || m_stageCounter == nullptr) return nullptr;
  // Set before the lookup, so a stage without a talk is also asked only once.
  m_stageTalkGiven = true;
  const LevelTalkInfoManager* talks = LevelTalkInfoManager::getSingletonPtr();
  return talks == nullptr ? nullptr : talks->getTalkInfoFromStory(m_big, m_small, *m_stageCounter, false);
}

bool StoryManager::isCurrentStoryFinish() const {
  if (m_stageCounter == nullptr) return true;
  for (const Story& story : m_allStories) {
    if (story.big == m_big && story.small == m_small && story.stage == *m_stageCounter) return false;
  }
  return true;
}

}  // namespace Corvale
