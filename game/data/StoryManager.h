#pragma once

#include <vector>

#include "framework/PimSingleton.h"
#include "game/data/LevelTalkInfo.h"

namespace Corvale {

// The story mode: many parts of the game leave things out in the tutorial.
enum StoryManagerGuide { STORY_MODE_NORMAL = 0, STORY_MODE_TUTORIAL = 1 };

// The stage records of story levels and of the tutorial (read with the talk
// tables), the selected level's copies of them, its stage count and goals,
// each stage's talk once, and the story mode.
//
// The level binds its own stage counter with SetStoryLevel and unbinds it
// when it goes: without a bound counter there is no current goal, the story
// counts as finished, there is no stage talk and nothing is completed.
class StoryManager : public Singleton<StoryManager> {
 public:
  static StoryManager* init();
  static void destroy();

  // The mode of the running game, normal when the manager does not exist.
  static StoryManagerGuide currentMode();

  void addStory(const Story& story);
  void clearStories();
  const std::vector<Story>& getAllStories() const { return m_allStories; }

  // Selects (big, small), copies its records and binds `stage`.
  void SetStoryLevel(int big, int small, int& stage);
  // Forgets the bound counter, only when it is this one.
  void unbindStageCounter(const int* stage);

  void setMode(StoryManagerGuide mode) { m_mode = mode; }
  StoryManagerGuide getMode() const { return m_mode; }

  // The selected level's records; the level changes their counts and pictures.
  std::vector<Story>& getStory() { return m_levelStories; }
  // Stage changes among the level's records, plus 1; 0 without records.
  int getMaxStage() const;
  // The selected level's record of the bound stage, or null.
  Story* getCurrentGoal();
  void completeOneStoryStage();
  // The bound stage's story talk, the first time only; null after (or when
  // it has none).
  const LevelTalkInfo* getStageTalkInfo();
  bool isCurrentStoryFinish() const;

 private:
  StoryManager() = default;

  StoryManagerGuide m_mode = STORY_MODE_NORMAL;
  bool m_stageTalkGiven = false;
  int m_big = 0;
  int m_small = 0;
  int* m_stageCounter = nullptr;
  std::vector<Story> m_allStories;
  std::vector<Story> m_levelStories;
};

}  // namespace Corvale
