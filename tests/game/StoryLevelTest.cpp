// A story node played in-process from the shipped story file: its stages, goals and talks, the boss
// stage with a boss factory that has no boss, and the win and fail talks at the end.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "game/panels/ResultLayer.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicObject;
using Corvale::StoryManager;

class StoryLevelTest : public gametest::LevelWorldFixture {
 protected:
  void SetUp() override {
    LevelWorldFixture::SetUp();
    if (IsSkipped()) return;
    StoryManager::init();
    Corvale::LevelTalkInfoManager::init();
  }
  void TearDown() override {
    LevelWorldFixture::TearDown();
    Corvale::LevelTalkInfoManager::destroy();
  }

  // Chapter 1's node as a story node, its first stage talk ended.
  GameWorld* startStory(int node = 3) {
    GameWorld* world = playLevel(1, node, 5);
    if (world == nullptr) return nullptr;
    EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
    EXPECT_EQ(world->getCurrentStage(), 1);
    EXPECT_TRUE(world->isShowTalk()) << "the first stage's talk";
    world->talkOver();
    EXPECT_FALSE(world->isShowTalk());
    return world;
  }
  // A board picture the current entry asks for, else any: without its tag on the board a goal is done.
  static PicObject* pictureForStory(GameWorld* world) {
    const Corvale::Story* entry = StoryManager::getSingleton().getCurrentGoal();
    for (PicObject* picture : world->getPictures()) {
      if (picture->getInfo() == nullptr || entry == nullptr) continue;
      for (const Corvale::StoryGoal& goal : entry->goals)
        if (goal.count > 0 && picture->getInfo()->isTagOK(goal.tag)) return picture;
    }
    return world->getPictures().empty() ? nullptr : world->getPictures().front();
  }
};

// Node 3 has three plain stages; node 26's third stage brings the chapter's boss "big4", which the
// boss factory does not make yet: the level goes on without it.
class StoryLevelByNodeTest : public StoryLevelTest, public testing::WithParamInterface<int> {};

TEST_P(StoryLevelByNodeTest, AStoryNodePlaysItsStagesAndEndsWithItsWinTalk) {
  const bool bossStage = GetParam() == 26;
  GameWorld* world = startStory(GetParam());
  ASSERT_NE(world, nullptr);
  const Corvale::Story* first = StoryManager::getSingleton().getCurrentGoal();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->goals.empty());
  EXPECT_FALSE(world->getGoalTag(0).empty());
  EXPECT_GE(world->getGoalRemaining(0), 1);
  EXPECT_LE(world->getGoalRemaining(0), first->goals[0].count) << "never more than the story asks";
  EXPECT_FALSE(world->getLevelMissionFinish());

  enginetest::LogCapture log;
  std::set<int> stages{world->getCurrentStage()};
  int talks = 0;
  for (int i = 0; i < 400 && world->getGameStage() != GameWorld::STAGE_FINISHED; ++i) {
    if (world->isShowTalk()) {
      ++talks;
      world->talkOver();
      continue;
    }
    PicObject* picture = pictureForStory(world);
    ASSERT_NE(picture, nullptr);
    world->removeObj(picture);
    stages.insert(world->getCurrentStage());
    driver.frames(1);
  }
  EXPECT_EQ(stages.count(2) + stages.count(3), 2u) << "every stage of the story file";
  EXPECT_GE(talks, 2) << "the talks of stages 2 and 3";
  EXPECT_EQ(log.contains("story boss: no boss of id 4"), bossStage) << "only a boss stage asks for its boss";
  EXPECT_EQ(world->getBoss(), nullptr);

  // The story is over: the win talk, then the result.
  ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_FINISHED);
  EXPECT_TRUE(world->isShowTalk()) << "the win talk";
  EXPECT_EQ(Corvale::ResultLayer::s_resultLayer, nullptr) << "no result before the talk ends";
  world->talkOver();
  driver.frames(80);
  ASSERT_NE(Corvale::ResultLayer::s_resultLayer, nullptr);
  EXPECT_TRUE(Corvale::ResultLayer::m_result);
}

INSTANTIATE_TEST_SUITE_P(Nodes, StoryLevelByNodeTest, testing::Values(3, 26));

TEST_F(StoryLevelTest, ALostStoryNodeShowsItsFailTalkFirst) {
  GameWorld* world = startStory();
  ASSERT_NE(world, nullptr);
  world->preGameFinish(false);
  EXPECT_TRUE(world->isShowTalk()) << "the fail talk";
  world->preGameFinish(true);
  EXPECT_FALSE(Corvale::ResultLayer::m_result && Corvale::ResultLayer::s_resultLayer != nullptr);
  world->talkOver();
  driver.frames(80);
  ASSERT_NE(Corvale::ResultLayer::s_resultLayer, nullptr);
  EXPECT_FALSE(Corvale::ResultLayer::m_result) << "a finishing level is not finished again";
}

TEST_F(StoryLevelTest, ShowStoryAnswersWhetherTheStageItOpensHasATalk) {
  GameWorld* world = startStory();
  ASSERT_NE(world, nullptr);
  for (int stage = 2; stage <= 3; ++stage) {
    EXPECT_TRUE(world->showStory()) << "stage " << stage << "'s talk";
    EXPECT_TRUE(world->isShowTalk());
    world->talkOver();
  }
  EXPECT_FALSE(world->showStory()) << "nothing after the last stage";
  EXPECT_FALSE(world->isShowTalk());
}

}  // namespace
