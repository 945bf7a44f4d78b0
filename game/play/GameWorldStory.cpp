// Talks over the level and the goals of story nodes.

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/ScreenProfile.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "game/data/TalkFrame.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/ObjBoardFlyEffect.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"

namespace Corvale {

namespace {
// Shows talks over the level and moves a story node from goal to goal. The goals belong to the
// StoryManager's current Story; isGoalTarget and isGoalObj count them down, and checkStoryFinish
// decides when they are met. After a removal, storyCheckAfterRemoval advances the story, brings
// the next talk if there is one and completes the stage. When a talk ends, talkOver picks up the
// thread and showStoryTalk resumes play and sends out the goal board. m_talkFrame is shared by all
// these steps: a new talk replaces it, the end of a talk only hides it.
constexpr int kTalkZ = 12;
}  // namespace

bool GameWorld::isShowTalk() const {
  if (m_levelType == 7 || m_levelType == 8) return false;
  return m_talkFrame != nullptr && m_talkFrame->isVisible();
}

// A null talk leaves the current frame as it is. Otherwise the old frame is detached before the
// pointer is overwritten, or it would stay on the level with nothing left to hide it. The game is
// paused only once a new frame exists; talkOver and showStoryTalk resume it.
void GameWorld::changeTalkShow(const LevelTalkInfo* talk) {
  if (talk == nullptr) return;
  if (m_talkFrame != nullptr) m_talkFrame->removeFromParent();
  m_talkFrame = TalkFrame::getLayer(talk, true);
  if (m_talkFrame == nullptr) return;
  m_talkFrame->setTalkFrameDelegate(this);
  addChild(m_talkFrame, kTalkZ);
  m_talkFrame->onTouchDown(engine::Point(0, 0));
  if (m_gameFrame != nullptr) m_gameFrame->pauseGame();
}

// A missing manager counts as finished, so callers end the level rather than wait for goals that
// cannot come.
bool GameWorld::isStoryFinished() const {
  const StoryManager* story = StoryManager::getSingletonPtr();
  return story == nullptr || story->isCurrentStoryFinish();
}

// Three cases in a fixed order: the end talk finishes the level, a talk during a held attack count
// only resumes play, and any other talk carries the story on. The first two return early, so
// showStoryTalk runs only for the last.
void GameWorld::talkOver() {
  if (m_endTalkShown) {
    // Cleared before gameFinish, so another call does not take this branch and finish the level
    // twice.
    m_endTalkShown = false;
    if (m_talkFrame != nullptr) m_talkFrame->setVisible(false);
    gameFinish(m_win);
    return;
  }
  if (m_holdAttackCount) {
    if (m_talkFrame != nullptr) m_talkFrame->setVisible(false);
    if (m_stage != STAGE_PAUSED && m_gameFrame != nullptr) m_gameFrame->resumeGame();
    return;
  }
  if (isStoryFinished()) {
    preGameFinish(true);
  } else if (StoryManager* story = StoryManager::getSingletonPtr()) {
    Story* entry = story->getCurrentGoal();
    if (entry != nullptr) {
      createStoryBoss(entry);
      // A goal with tag "0" and count 0 has nothing to find, so the end of the talk is enough to
      // win.
      for (const StoryGoal& goal : entry->goals)
        if (goal.tag == "0" && goal.count == 0) preGameFinish(true);
    }
  }
  showStoryTalk();
}

void GameWorld::showStoryTalk() {
  ENGINE_LOG_DEBUG("show story talk");
  // The end talk a talk-only stage has just brought stays up: hidden, it
  // would take no touch and the level would never end.
  if (m_talkFrame != nullptr && !m_endTalkShown) m_talkFrame->setVisible(false);
  if (m_stage == STAGE_PLAYING && m_gameFrame != nullptr) m_gameFrame->resumeGame();
  // Keeps a finished level from flying a goal board or being finished again.
  if (m_stage == STAGE_FINISHED) return;
  if (isStoryFinished())
    preGameFinish(true);
  else
    flyObjBoard();
}

// Not a plain query: a match takes one off the goal, so call it once for each picture found. Only
// the first matching goal is charged, even if a later one has the same tag.
bool GameWorld::isGoalTarget(PicObject* picture, bool) {
  StoryManager* story = StoryManager::getSingletonPtr();
  Story* entry = story != nullptr ? story->getCurrentGoal() : nullptr;
  const PicInfo* kind = picture != nullptr ? picture->getInfo() : nullptr;
  // Without a current entry the picture counts for no goal.
  if (entry == nullptr || kind == nullptr) return false;
  for (StoryGoal& goal : entry->goals) {
    ENGINE_LOG_DEBUG("isGoalTarget:goal is %s,num is %d", goal.tag.c_str(), goal.count);
    if (kind->isTagOK(goal.tag)) {
      --goal.count;
      return true;
    }
  }
  return false;
}

// Only the front picture of each goal's list matches, so pictures must be found in order: with p
// before q, q is refused until p has been consumed. With consume false nothing changes.
bool GameWorld::isGoalObj(PicObject* picture, bool consume) {
  StoryManager* story = StoryManager::getSingletonPtr();
  Story* entry = story != nullptr ? story->getCurrentGoal() : nullptr;
  if (entry == nullptr) return false;
  for (StoryGoal& goal : entry->goals) {
    if (goal.pictures.empty() || goal.pictures.front() != picture) continue;
    if (consume) {
      --goal.count;
      goal.pictures.erase(goal.pictures.begin());
    }
    return true;
  }
  return false;
}

// Stops at the first goal still open, and updates the goal label on the way, so it is more than a
// test.
bool GameWorld::checkStoryFinish() {
  StoryManager* story = StoryManager::getSingletonPtr();
  Story* entry = story != nullptr ? story->getCurrentGoal() : nullptr;
  // No entry: nothing is left to find.
  if (entry == nullptr) return true;
  const bool tutorial = isTutorial();
  for (const StoryGoal& goal : entry->goals) {
    const int slot = getEmptyObjectiveId();
    updateGoalLabel(slot != -1, slot);
    const auto onBoard = m_tagCounts.find(goal.tag);
    const int boardCount = onBoard != m_tagCounts.end() ? onBoard->second : 0;
    // Outside the tutorial a goal also counts as met once the board has no picture of its tag, or
    // the level could never end. Two still wanted with none on the board is met there, but open in
    // the tutorial.
    if (goal.count >= 1 && (tutorial || boardCount > 0)) return false;
    ENGINE_LOG_DEBUG("goal is %s,num is %d,max num is %d", goal.tag.c_str(), goal.count, boardCount);
  }
  return true;
}

// The story is advanced before the talk is fetched, so the talk is that of the stage just reached.
// The result tells whether there was talk data, not whether a frame could be made.
bool GameWorld::showStory() {
  StoryManager* story = StoryManager::getSingletonPtr();
  if (story == nullptr) return false;
  story->completeOneStoryStage();
  const LevelTalkInfo* talk = story->getStageTalkInfo();
  changeTalkShow(talk);
  return talk != nullptr;
}

bool GameWorld::getLevelMissionFinish() const { return m_goals[0].first == "0" && m_goals[0].second == 0; }

void GameWorld::storyCheckAfterRemoval() {
  // Pictures still vanishing after the last stage change nothing.
  if (m_stage == STAGE_FINISHED) return;
  ENGINE_LOG_DEBUG("is LT_STORY_NODE");
  if (checkStoryFinish()) {
    ENGINE_LOG_DEBUG("checkStoryFinish");
    const bool hadTalk = showStory();
    // Asked only after showStory, because that call moves the story on and may have completed it.
    if (isStoryFinished()) {
      preGameFinish(true);
      return;
    }
    updateGoalLabel(false, 0);
    CompleteStage();
    // With a talk on screen, talkOver makes this call when the talk ends. Without one nobody else
    // would, so play is carried on from here.
    if (!hadTalk) {
      ENGINE_LOG_DEBUG("not have story");
      showStoryTalk();
    }
  } else if (isTutorial()) {
    showGuideHelp();
  }
}

void GameWorld::openStoryGoals(Story* entry) {
  std::string text;
  std::vector<std::string> texts;
  const PicInfoManager* table = PicInfoManager::getSingletonPtr();
  const int language = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().language : 0;
  for (const StoryGoal& goal : entry->goals) {
    const int slot = getEmptyObjectiveId();
    if (slot == -1) {
      ENGINE_LOG_WARNING("story goals: more goals than empty slots; the rest are skipped");
      break;
    }
    updateGoalLabel(true, slot);
    // Kinds 0 and 1 and the talk-only stage end the opening without a board.
    if (goal.kind == 0 || goal.kind == 1) return;
    // No board picture carries the talk-only tag "0", so it is tested before any substitution: the slot
    // stays empty for talkOver and getLevelMissionFinish.
    const bool talkOnly = goal.tag == "0";
    std::string tag = goal.tag;
    int count = 0;
    if (!talkOnly) {
      const auto onBoard = m_tagCounts.find(tag);
      if (onBoard != m_tagCounts.end()) {
        // Never asks for more than the board holds: a goal of 5 with 3 on the board becomes 3. A
        // tag missing from the board is replaced below by the first tag that is there, with its
        // full count.
        count = std::min(goal.count, onBoard->second);
      } else if (!m_tagCounts.empty()) {
        tag = m_tagCounts.begin()->first;
        count = m_tagCounts.begin()->second;
      } else {
        ENGINE_LOG_WARNING("story goals: the board holds no tags; goal \"%s\" skipped", goal.tag.c_str());
        continue;
      }
    }
    m_goals[slot] = std::make_pair(tag, count);
    m_goalNames[slot] = language == 0 && table != nullptr ? table->getLocaleInfo(tag).singularName : tag;
    m_goalCountTexts[slot] = std::to_string(count);
    // Leaves before the board is built, so m_goalBoardsOn is not set for a talk-only stage.
    if (talkOnly) return;
    // A name "Key" with count 3 gives "Key x 3".
    const std::string goalText = engine::formatString("%s x %d", m_goalNames[slot].c_str(), count);
    text += goalText;
    texts.push_back(goalText);
    ENGINE_LOG_INFO("Objective: Find %s", goalText.c_str());
  }
  if (m_overlayLayer != nullptr) {
    ObjBoardFlyEffect* board = ObjBoardFlyEffect::create(engine::Point(0, spDPhoneSize.height / 2), text, 0);
    board->setObjective(texts);
    board->setDelegate(this);
    // Holds a reference for the pointer kept in m_goalBoards, so the board stays valid even after
    // the layer lets go of it.
    board->retain();
    m_goalBoards.push_back(board);
    m_overlayLayer->addChild(board);
  }
  m_goalBoardsOn = true;
}

}  // namespace Corvale
