#pragma once

#include <string>
#include <vector>

#include "framework/PimSingleton.h"

namespace Corvale {

class PicObject;
struct LevelTalkInfo;

// The story mode: 0 normal play, 1 the tutorial world.
enum StoryManagerGuide { STORY_MODE_NORMAL = 0, STORY_MODE_GUIDE = 1 };

// One goal of a story stage: kind 2 a picture of the tag, 3 a special kind
// named by the tag; the pictures placed for it.
struct StoryGoal {
  int kind = 0;
  std::string tag;
  int count = 0;
  std::vector<PicObject*> placed;
};

// One stage of a story node, with its goals.
struct Story {
  int chapter = 0;
  int node = 0;
  int flag = 0;
  std::string text;
  std::vector<StoryGoal> goals;
};

// Stand-in until the story and tutorial managers land: the story mode, and
// no stories (no entry, max stage 0, every story finished, no talk). Without
// an instance the mode is normal play.
class StoryManager : public Singleton<StoryManager> {
 public:
  static StoryManager* init();
  static void destroy();

  void setMode(StoryManagerGuide mode) { m_mode = mode; }
  StoryManagerGuide getMode() const { return m_mode; }

  // The story of a node; the stage counter is the level's, bound until
  // unbindStageCounter.
  void SetStoryLevel(int chapter, int node, int& stage) {
    m_chapter = chapter;
    m_node = node;
    m_stage = &stage;
  }
  // Forgets the bound counter when it is the one given.
  void unbindStageCounter(const int* counter) {
    if (m_stage == counter) m_stage = nullptr;
  }
  std::vector<Story*>& getStory() { return m_stories; }
  Story* getCurrentGoal() { return nullptr; }
  int getMaxStage() const { return 0; }
  LevelTalkInfo* getStageTalkInfo() { return nullptr; }
  void completeOneStoryStage() {}
  bool isCurrentStoryFinish() const { return true; }

  const int* boundStageCounter() const { return m_stage; }

 private:
  StoryManagerGuide m_mode = STORY_MODE_NORMAL;
  int m_chapter = 0;
  int m_node = 0;
  int* m_stage = nullptr;
  std::vector<Story*> m_stories;
};

}  // namespace Corvale
