#pragma once

#include <vector>

#include "framework/PimSingleton.h"
#include "game/data/LevelTalkInfo.h"
#include "game/data/StoryManager.h"
#include "game/data/TalkFrameDelegate.h"

namespace engine {
class Layer;
}

namespace Corvale {

class TalkFrame;

// The guide talks of the shop, profile, slot-machine and result screens: one
// open at a time, in a dialogue box on a layer of the calling screen. It
// holds the layer and the box while the talk is open, so neither dangles.
class GuideManager final : public Singleton<GuideManager>, public TalkFrameDelegate {
 public:
  static GuideManager* init();
  // Closes an open guide talk.
  static void destroy();

  // The goal records of the guide file; kept, not read here.
  void addStory(const Story& story);
  void clearStories() { m_stories.clear(); }
  const std::vector<Story>& getStories() const { return m_stories; }

  // Closes an open guide talk, then opens the talk of (big, small, stage)
  // on `layer` with a dark overlay; false when there is none. The caller
  // then shows its first line with checkStoryFinish.
  bool addGuideTalk(int big, int small, int stage, engine::Layer* layer);
  // True when no guide talk is open or it has shown every line; otherwise
  // the box is advanced as by a touch outside Skip, and false.
  bool checkStoryFinish();
  // Removes the box from its layer.
  void talkOver() override;

  TalkFrame* getTalkBox() const { return m_talkBox; }
  int getBig() const { return m_big; }
  int getSmall() const { return m_small; }
  int getStage() const { return m_stage; }

 private:
  GuideManager() = default;
  ~GuideManager();
  // Drops the box (removed from its layer) and the layer; deferred: they are
  // released at the frame's end, as talkOver comes from inside the box.
  void close(bool deferred);

  StoryManagerGuide m_mode = STORY_MODE_NORMAL;
  int m_big = 0;
  int m_small = 0;
  int m_stage = 0;
  engine::Layer* m_hostLayer = nullptr;  // retained while a talk is open
  std::vector<Story> m_stories;
  TalkFrame* m_talkBox = nullptr;  // retained while open
};

}  // namespace Corvale
