/*
 * Tests how stories and talks are loaded from text and played through stage by stage.
 * LevelTalkInfoManager parses the text, StoryManager picks one level's stages and follows them
 * through a counter that the caller owns, and GuideManager puts a talk box on a layer. The
 * managers are singletons, set up before and destroyed after every test. A bound counter must stay
 * alive until it is unbound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextRasterizer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "game/data/TalkFrame.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"

namespace {

using Corvale::GuideManager;
using Corvale::LevelTalkInfoManager;
using Corvale::Story;
using Corvale::StoryManager;

Story stage(int big, int small, int number, int count) {
  Story story;
  story.big = big;
  story.small = small;
  story.stage = number;
  story.goals.push_back({2, count, "tag", {}});
  return story;
}

class StoryManagersTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    // Labels measure their text through the shared rasterizer, so the one with fixed metrics goes
    // in before a label is created.
    engine::TextRasterizer::setShared(std::make_shared<engine::FixedMetricsRasterizer>());
    scene = driver.start();
    setScreenProfileByFrame();
    stories = StoryManager::init();
    GuideManager::init();
    talks = LevelTalkInfoManager::init();
  }
  void TearDown() override {
    GuideManager::destroy();
    LevelTalkInfoManager::destroy();
    StoryManager::destroy();
    engine::TextRasterizer::setShared(nullptr);
    RecordFixture::TearDown();
  }

  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
  StoryManager* stories = nullptr;
  LevelTalkInfoManager* talks = nullptr;
};

TEST_F(StoryManagersTest, StagesCountGoalsAndTalks) {
  talks->loadStoryText(
      "1\n3\n1\n1 player\n1 0 One\n0\n2 3 tag -1\n2\n1 player\n1 0 Two\n0\n2 2 tag -1\n"
      "3\n1 player\n1 0 Three\n0\n2 1 tag -1\nend\n-1\n-1\n",
      "story");
  stories->addStory(stage(5, 5, 0, 1));
  int counter = 1;
  stories->SetStoryLevel(1, 3, counter);
  // The maximum is one past the last stage: three stages give 4, and the level is over when the
  // counter, moved from 1 by three completions, gets there.
  EXPECT_EQ(stories->getMaxStage(), 4);
  EXPECT_EQ(stories->getStory().size(), 3u);

  // Each stage's talk once; the next stage's after a completion.
  ASSERT_NE(stories->getStageTalkInfo(), nullptr);
  EXPECT_EQ(stories->getStageTalkInfo(), nullptr);
  ASSERT_NE(stories->getCurrentGoal(), nullptr);
  stories->getCurrentGoal()->goals[0].count = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(stories->isCurrentStoryFinish());
    stories->completeOneStoryStage();
    if (i == 0) {
      ASSERT_NE(stories->getStageTalkInfo(), nullptr);
    }
  }
  EXPECT_EQ(counter, 4);
  EXPECT_TRUE(stories->isCurrentStoryFinish());
  EXPECT_EQ(stories->getCurrentGoal(), nullptr);
  // The change went to the level's copy only.
  EXPECT_EQ(stories->getAllStories()[0].goals[0].count, 3);
  // The counter still stands at 4, past the last stage; without this reset getCurrentGoal() would
  // return null and the next check would dereference it.
  counter = 1;
  stories->SetStoryLevel(1, 3, counter);
  EXPECT_EQ(stories->getCurrentGoal()->goals[0].count, 3);

  // Only stage 0: none; a repeated stage counts once, a recurring one again.
  stories->SetStoryLevel(5, 5, counter);
  EXPECT_EQ(stories->getMaxStage(), 0);
  stories->clearStories();
  for (int number : {1, 1, 2, 1}) stories->addStory(stage(2, 2, number, 1));
  stories->SetStoryLevel(2, 2, counter);
  // The numbers 1, 1, 2, 1 make three runs, 1 then 2 then 1, and one more for the end gives 4.
  EXPECT_EQ(stories->getMaxStage(), 4);
}

TEST_F(StoryManagersTest, AGoneCounterLeavesNoGoal) {
  stories->addStory(stage(1, 3, 1, 2));
  auto counter = std::make_unique<int>(1);
  stories->SetStoryLevel(1, 3, *counter);
  ASSERT_NE(stories->getCurrentGoal(), nullptr);
  int other = 1;
  // Both integers hold 1, so the goal survives this call only if the manager compares addresses
  // and not values.
  stories->unbindStageCounter(&other);  // not the bound one
  EXPECT_NE(stories->getCurrentGoal(), nullptr);
  // The manager keeps the counter's address, so it must let go before reset() frees the integer.
  stories->unbindStageCounter(counter.get());
  counter.reset();
  EXPECT_EQ(stories->getCurrentGoal(), nullptr);
  EXPECT_TRUE(stories->isCurrentStoryFinish());
  EXPECT_EQ(stories->getStageTalkInfo(), nullptr);
  stories->completeOneStoryStage();
}

TEST_F(StoryManagersTest, GuideTalksShowOneAtATime) {
  talks->loadGuideText(
      "1\n100\n1\n1 assistant\n1 Go to the shop.\n0\n"
      "2\n1 assistant\n1 Here are coins.\n1 Buy an eye.\n0\n-1\n-1\n-1\n",
      "guide");
  GuideManager& guide = GuideManager::getSingleton();
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  // The text has talks 1 and 2 under 1 and 100; asking for 7 is refused and opens no box, so the
  // guide still counts as finished.
  EXPECT_FALSE(guide.addGuideTalk(1, 100, 7, layer));
  EXPECT_TRUE(guide.checkStoryFinish());

  ASSERT_TRUE(guide.addGuideTalk(1, 100, 1, layer));
  Corvale::TalkFrame* first = guide.getTalkBox();
  EXPECT_EQ(first->getParent(), layer);
  EXPECT_FALSE(guide.checkStoryFinish());
  driver.frames(20);
  // The label shows a leading space that the text does not have.
  EXPECT_EQ(first->getTextLabel()->getString(), " Go to the shop.");

  // A second talk closes the first.
  ASSERT_TRUE(guide.addGuideTalk(1, 100, 2, layer));
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  for (int touch = 0; touch < 3 && !guide.checkStoryFinish(); ++touch) driver.frames(30);
  // The last touch ended the talk: the box is gone from its layer.
  EXPECT_EQ(guide.getTalkBox(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_TRUE(guide.checkStoryFinish());
}

}  // namespace
