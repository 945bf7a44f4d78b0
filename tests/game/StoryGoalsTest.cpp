// Story goals against the board, the talk-only stage, and the talks over a
// level, on a story node of a small fixture story: stage 1 asks for more
// crowns than the board holds and for a tag no picture carries; stage 2 only
// talks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "game/data/TalkFrame.h"
#include "game/panels/ResultLayer.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicObject;
using Corvale::StoryManager;

const char* const kCrown = "王冠";

const char* const kFixtureStory =
    "1\n3\n"
    "1\n1 assistant\n1 0 Find the crowns.\n0\n"
    "2 99 王冠 2 5 nosuchtag -1\n"
    "2\n1 assistant\n1 0 That was every crown.\n0\n"
    "2 0 0 -1\n"
    "win\n1 assistant\n1 0 Well done.\n0\n"
    "fail\n1 assistant\n1 0 Out of time.\n0\n"
    "end\n-1\n-1\n";

class StoryGoalsTest : public gametest::LevelWorldFixture {
 protected:
  void SetUp() override {
    LevelWorldFixture::SetUp();
    if (IsSkipped()) return;
    StoryManager::init();
    Corvale::LevelTalkInfoManager* talks = Corvale::LevelTalkInfoManager::init();
    talks->clear();
    talks->loadStoryText(kFixtureStory, "fixture story");
  }
  void TearDown() override {
    LevelWorldFixture::TearDown();
    Corvale::LevelTalkInfoManager::destroy();
  }

  // The fixture's node 3 of chapter 1, its first stage talk ended.
  GameWorld* startStory() {
    GameWorld* world = playLevel(1, 3, 5);
    if (world == nullptr) return nullptr;
    EXPECT_TRUE(world->isShowTalk()) << "the first stage's talk";
    world->talkOver();
    return world;
  }
  static std::vector<PicObject*> picturesOf(const GameWorld* world, const std::string& tag) {
    std::vector<PicObject*> out;
    for (PicObject* picture : world->getPictures())
      if (picture->getInfo() != nullptr && picture->getInfo()->isTagOK(tag)) out.push_back(picture);
    return out;
  }
};

TEST_F(StoryGoalsTest, GoalsAskForWhatTheBoardHoldsAndEndWhenItHoldsNoMore) {
  GameWorld* world = startStory();
  ASSERT_NE(world, nullptr);
  const std::vector<PicObject*> crowns = picturesOf(world, kCrown);
  ASSERT_FALSE(crowns.empty()) << "the board carries the story's goal pictures";
  ASSERT_LT(crowns.size(), 99u);
  EXPECT_EQ(world->getGoalTag(0), kCrown);
  EXPECT_EQ(world->getGoalRemaining(0), static_cast<int>(crowns.size())) << "as many as there are";
  // No picture carries the second tag: the board's first tag, with its full count.
  ASSERT_FALSE(world->getTagCounts().empty());
  EXPECT_EQ(world->getGoalTag(1), world->getTagCounts().begin()->first);
  EXPECT_EQ(world->getGoalRemaining(1), world->getTagCounts().begin()->second);

  // Every crown found: the story still asks for more, but none is left, so
  // stage 1 is done and stage 2's talk shows.
  EXPECT_EQ(world->getCurrentStage(), 1);
  for (PicObject* crown : crowns) {
    ASSERT_FALSE(world->isShowTalk());
    world->removeObj(crown);
    driver.frames(1);
  }
  EXPECT_EQ(world->getCurrentStage(), 2);
  EXPECT_TRUE(world->isShowTalk());
}

// A talk-only stage opens no goal and no board; its talk's end wins the
// level, once, even while found pictures are still vanishing.
TEST_F(StoryGoalsTest, ATalkOnlyStageWinsWhenItsTalkEnds) {
  GameWorld* world = startStory();
  ASSERT_NE(world, nullptr);
  enginetest::LogCapture log;
  for (PicObject* crown : picturesOf(world, kCrown)) world->removeObj(crown);
  driver.frames(1);
  ASSERT_EQ(world->getCurrentStage(), 2);
  ASSERT_TRUE(world->isShowTalk()) << "the stage's talk";
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);

  world->talkOver();
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_FINISHED);
  EXPECT_TRUE(world->isShowTalk()) << "the win talk stays up to be read and touched";
  EXPECT_EQ(log.count("Objective: Find"), 0u) << "the talk-only stage opened no goal";
  // A picture found late, while the win talk shows, changes nothing.
  const std::vector<PicObject*> left = world->getPictures();
  ASSERT_FALSE(left.empty());
  world->removeObj(left.front());
  driver.frames(30);
  EXPECT_EQ(Corvale::ResultLayer::s_resultLayer, nullptr) << "no result before the win talk ends";
  world->talkOver();
  driver.frames(80);
  ASSERT_NE(Corvale::ResultLayer::s_resultLayer, nullptr);
  EXPECT_TRUE(Corvale::ResultLayer::m_result);
  EXPECT_EQ(log.count("result kind "), 1u) << "the level ends once";
}

// While a random boss is out the hold flag is set: the end of any talk only
// hides the box and resumes the HUD; the end talk still ends the level.
TEST_F(StoryGoalsTest, TalksOverALevelPauseAndResumeTheHud) {
  GameWorld* world = startStory();
  ASSERT_NE(world, nullptr);
  Corvale::GameFrame* hud = world->getGameFrame();
  ASSERT_NE(hud, nullptr);
  const Corvale::LevelTalkInfo* talk =
      Corvale::LevelTalkInfoManager::getSingleton().getTalkInfoFromStory(1, 3, 2, false);
  ASSERT_NE(talk, nullptr);
  world->setHoldAttackCount(true);

  world->changeTalkShow(talk);
  Corvale::TalkFrame* first = world->getTalkFrame();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(world->isShowTalk());
  EXPECT_TRUE(hud->isPaused());
  world->changeTalkShow(nullptr);
  EXPECT_EQ(world->getTalkFrame(), first) << "no talk changes nothing";
  hud->resumeGame();
  world->changeTalkShow(talk);
  EXPECT_NE(world->getTalkFrame(), first);
  EXPECT_EQ(first->getParent(), nullptr) << "the new box replaces the old one";
  EXPECT_TRUE(hud->isPaused());

  world->talkOver();
  EXPECT_FALSE(world->isShowTalk());
  EXPECT_FALSE(hud->isPaused());
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING) << "the stage goes on";

  world->preGameFinish(true);
  EXPECT_TRUE(world->isShowTalk()) << "the win talk";
  world->talkOver();
  driver.frames(80);
  ASSERT_NE(Corvale::ResultLayer::s_resultLayer, nullptr);
  EXPECT_TRUE(Corvale::ResultLayer::m_result);
}

// The board's tag counts and slots, emptied as no running level leaves them.
struct WorldAccess : GameWorld {
  static void emptyBoardAndSlots(GameWorld* world) {
    (world->*(&WorldAccess::m_tagCounts)).clear();
    for (auto& slot : world->*(&WorldAccess::m_goals)) slot = {std::string(), 0};
  }
};

TEST_F(StoryGoalsTest, GoalsWithoutAnyTagOnTheBoardAreSkipped) {
  GameWorld* world = startStory();
  ASSERT_NE(world, nullptr);
  WorldAccess::emptyBoardAndSlots(world);
  enginetest::LogCapture log;
  world->getRandomObjective(true, 1);
  EXPECT_EQ(log.count("the board holds no tags", engine::LogLevel::Warning), 2u);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(world->getGoalRemaining(slot), 0) << slot;
}

}  // namespace
