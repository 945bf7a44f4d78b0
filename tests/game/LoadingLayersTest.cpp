/*
 * Runs the loading screens of a level on a test scene and checks what they show and report. Plain
 * lookup tables come first. The layer tests then build a layer whose delegate is a counter, call
 * endLoading, and follow the layer through the touch text and the count until loadingOver arrives
 * and it has left the scene. The versus intro is stepped with update where exact times matter and
 * with frames for a longer run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/effects/Armature.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "game/play/GameBossLoadingEffect.h"
#include "game/play/GameCommonLoadingLayer.h"
#include "game/play/GameLoadingDelegate.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/GameReadyCountEffect.h"
#include "game/play/GameResource.h"
#include "tests/game/EffectsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameBossLoadingEffect;
using Corvale::GameLoadingLayer;
using Corvale::GameResource;

// Counts calls instead of setting flags, so that a test can tell one report from two.
struct World : Corvale::GameLoadingDelegate {
  void loadingOver() override { ++over; }
  void getGiftFromLoadingLayer() override { ++gifts; }
  int over = 0;
  int gifts = 0;
};

TEST(GameResourceTest, ThemeNamesByBigLevelWithChapterOneAsFallback) {
  EXPECT_EQ(GameResource::getLevelBg(3), "Background/Level/space.jpg");
  EXPECT_EQ(GameResource::getLevelUI(3), "Space");
  EXPECT_EQ(GameResource::getLevelResource(8), "love");
  // The capture starts after the lookups in range, so the two messages counted belong to 9 and 0.
  enginetest::LogCapture log;
  EXPECT_EQ(GameResource::getLevelBg(9), "Background/Level/magic.jpg");
  EXPECT_EQ(GameResource::getLevelUI(0), "Magic");
  EXPECT_EQ(log.count("outside 1 to 8"), 2u);
}

// The two tables treat a bad level differently: the colour for 0 or 9 is plain black, while the
// boss id for 9 falls back to chapter one's 4 and logs once.
TEST(GameLoadingLayerTables, ColoursAndBossesByChapter) {
  const struct {
    int level;
    engine::Color3B colour;
  } colours[] = {
      {1, {221, 66, 121}}, {3, {110, 233, 255}}, {8, {221, 66, 121}}, {0, {0, 0, 0}}, {9, {0, 0, 0}}};
  for (const auto& c : colours) {
    const engine::Color3B got = GameLoadingLayer::getTextColour(c.level);
    EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << "big level " << c.level;
  }
  const int bosses[] = {4, 3, 6, 1, 2, 5, 7, 12};
  // Chapter 3 reads bosses[2], which is 6; with the flag set the id is the chapter plus 100, so
  // 103.
  for (int chapter = 1; chapter <= 8; ++chapter) {
    EXPECT_EQ(GameLoadingLayer::getBossIdOfChapter(chapter, false), bosses[chapter - 1]);
    EXPECT_EQ(GameLoadingLayer::getBossIdOfChapter(chapter, true), 100 + chapter);
  }
  enginetest::LogCapture log;
  EXPECT_EQ(GameLoadingLayer::getBossIdOfChapter(9, false), 4);
  EXPECT_EQ(log.count("outside 1 to 8"), 1u);
}

class LoadingLayersTest : public gametest::EffectsTest {
 protected:
  void SetUp() override {
    gametest::EffectsTest::SetUp();
    countArmatures();
  }
  // The returned pointer is good only while the layer stays in the scene, whose reference keeps it
  // alive. The delegate is the fixture's world, which starts at zero in each test.
  GameLoadingLayer* layer(int type, int bigLevel = 1) {
    GameLoadingLayer* l = GameLoadingLayer::create(type, bigLevel);
    l->setDelegate(&world);
    std::string goals[3] = {"Apple X 3", "", ""};
    l->setObjective(goals);
    scene->addChild(l, 13);
    return l;
  }
  World world;
};

TEST_F(LoadingLayersTest, TouchesBeforeReadyAreIgnoredAndTwoQuickTouchesCountOnce) {
  GameLoadingLayer* l = layer(0);
  // A weak reference does not hold the layer, so its turning false below proves destruction and
  // not mere removal.
  engine::WeakRef<engine::Node> alive(l);
  ASSERT_NE(l->getLoadingEffect(), nullptr);
  driver.tap(engine::Point(100, 100));
  frames(5);
  EXPECT_FALSE(l->getCountEffect()->getCount()->isVisible());

  l->endLoading(false);
  EXPECT_EQ(l->getLoadingEffect(), nullptr);  // tip and title gone
  ASSERT_NE(l->getTouchText(), nullptr);
  driver.tap(engine::Point(100, 100));
  // The first touch has already taken the touch text away, so this one must start nothing; a
  // second run of beeps would show as 2 running actions.
  driver.tap(engine::Point(200, 100));
  EXPECT_EQ(l->getTouchText(), nullptr);
  EXPECT_TRUE(l->getCountEffect()->getCount()->isVisible());
  EXPECT_EQ(l->numberOfRunningActions(), 1u);  // one run of beeps

  frames(60);
  EXPECT_EQ(world.over, 1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Type 8 starts its count from endLoading itself, so there is no touch text to wait on.
TEST_F(LoadingLayersTest, OnlineVsCountsWithoutATouch) {
  GameLoadingLayer* l = layer(8);
  engine::WeakRef<engine::Node> alive(l);
  l->endLoading(false);
  EXPECT_EQ(l->getTouchText(), nullptr);
  frames(200);  // the stories board has no data here: the placeholder's times
  EXPECT_EQ(world.over, 1);
  EXPECT_FALSE(alive);
}

// Type 2 keeps the same intro node through endLoading and loses only the child under
// kBossLoadingSignTag, unlike type 0, whose intro is dropped whole.
TEST_F(LoadingLayersTest, ABossLevelKeepsItsVersusPictureUntilTheCountEnds) {
  GameLoadingLayer* l = layer(2);
  engine::Node* intro = l->getLoadingEffect();
  ASSERT_NE(intro, nullptr);
  ASSERT_NE(intro->getChildByTag(GameLoadingLayer::kBossLoadingSignTag), nullptr);
  l->endLoading(false);
  EXPECT_EQ(l->getLoadingEffect(), intro);
  EXPECT_EQ(intro->getChildByTag(GameLoadingLayer::kBossLoadingSignTag), nullptr);
  EXPECT_EQ(intro->getChildrenCount(), 1u);  // the versus intro
}

TEST_F(LoadingLayersTest, AStoryLevelLosesItsTitleAndTipAtTheEndOfLoading) {
  GameLoadingLayer* l = layer(0);
  engine::WeakRef<engine::Node> intro(l->getLoadingEffect());
  ASSERT_TRUE(intro);
  EXPECT_GE(intro.get()->getChildrenCount(), 2u) << "the title and the tip at least";
  l->endLoading(false);
  EXPECT_EQ(l->getLoadingEffect(), nullptr);
  frames(1);
  EXPECT_FALSE(intro) << "the whole intro goes";
}

TEST_F(LoadingLayersTest, TheEndIsToldOnceWhateverTheCountReports) {
  GameLoadingLayer* l = layer(0);
  // The first Boundence report takes the layer out of the scene, so the test holds its own
  // reference for the second call and the parent check. The release at the end balances it.
  l->retain();
  // This report must not reach the delegate; the Boundence one does.
  l->endPlayEffect("GameReadyCountEffectEnd");
  EXPECT_EQ(world.over, 0);
  l->endPlayEffect("GameReadyCountEffectBoundence");
  l->endPlayEffect("GameReadyCountEffectBoundence");
  EXPECT_EQ(world.over, 1);
  EXPECT_EQ(l->getParent(), nullptr);
  l->release();
}

TEST_F(LoadingLayersTest, AVideoWatchedFromTheLayerIsAGift) {
  GameLoadingLayer* l = layer(1);
  l->onPlayVideoAdOK();
  EXPECT_EQ(world.gifts, 1);
}

class VersusIntroTest : public gametest::EffectsTest {};

TEST_F(VersusIntroTest, ALongFirstFrameDoesNotCountTowardItsWaits) {
  GameBossLoadingEffect* intro = GameBossLoadingEffect::create(3, 5, false, false, nullptr);
  scene->addChild(intro);
  // Had this 0.6 counted, phase 0 would be over at the next step. The wait is longer than 0.06 and
  // ends by 0.12, as the two short steps show.
  intro->update(0.6f);
  EXPECT_EQ(intro->getPhase(), 0);
  intro->update(0.06f);
  EXPECT_EQ(intro->getPhase(), 0);
  intro->update(0.06f);  // the first wait ends; the second starts in this frame
  EXPECT_EQ(intro->getPhase(), 1);
  EXPECT_FALSE(intro->getSpatula()->isVisible());
  intro->update(0.05f);
  EXPECT_EQ(intro->getPhase(), 2);
  EXPECT_TRUE(intro->getSpatula()->isVisible());
}

TEST_F(VersusIntroTest, TheLeftFigureIsMirroredAndTheStagesFollowEachOther) {
  armature("animation/Ani_BossBattle_Spatula.ExportJson", "Ani_BossBattle_Spatula", {},
           {{"Ani_BossBattle_Spatula", 10}, {"Ani_BossBattle_Spatula_last", 10, true}});
  armature("animation/Ani_BossBattle_Writing.ExportJson", "Ani_BossBattle_Writing", {},
           {{"Ani_BossBattle_Writing", 10}, {"Ani_BossBattle_Writing_last", 10, true}});
  GameBossLoadingEffect* intro = GameBossLoadingEffect::create(4, 7, false, false, nullptr);
  scene->addChild(intro);
  engine::Node* left = intro->getHolder(true)->getChildren().at(0);
  engine::Node* right = intro->getHolder(false)->getChildren().at(0);
  // A negative x scale mirrors the figure and a positive y scale keeps it upright, so sizes are
  // compared on the y scale below.
  EXPECT_LT(left->getScaleX(), 0);
  EXPECT_GT(left->getScaleY(), 0);
  EXPECT_GT(right->getScaleX(), 0);
  EXPECT_NEAR(left->getScaleY(), 0.3f, 1e-4f);   // the magic boss's armature
  EXPECT_NEAR(right->getScaleY(), 0.6f, 1e-4f);  // a portrait
  frames(40);
  EXPECT_TRUE(intro->getWriting()->isVisible());
  EXPECT_TRUE(intro->getFire()->isVisible());
  EXPECT_EQ(intro->getWriting()->getAnimation()->getCurrentMovementID(), "Ani_BossBattle_Writing_last");
  EXPECT_EQ(intro->getParent(), scene);  // it stays
}

TEST_F(VersusIntroTest, LoadingBossMakesOnlyBossIds) {
  // A marker value: if the size is still 7 x 7 after a refused id, the call left the shared value
  // alone.
  Corvale::loadingBoss::m_bossSize = engine::Size(7, 7);
  // 0 and 13 sit just outside the valid range, whose ends 1 and 12 are in the next loop.
  for (int id : {0, -1, 13, 100}) {
    EXPECT_EQ(Corvale::loadingBoss::create(id), nullptr) << id;
    EXPECT_EQ(Corvale::loadingBoss::m_bossSize, engine::Size(7, 7));
  }
  for (int id : {1, 4, 6, 12}) {
    engine::Node* boss = Corvale::loadingBoss::create(id);
    ASSERT_NE(boss, nullptr) << id;
  }
  EXPECT_NEAR(Corvale::loadingBoss::m_bossSize.width, 0, 1e-4f);  // id 12: no picture here
}

TEST_F(LoadingLayersTest, TheBackgroundCoversItsScreenExactly) {
  const engine::Size savedPhone = phoneSize, savedField = spDPhoneSize;
  phoneSize = engine::Size(568, 320);
  spDPhoneSize = engine::Size(480, 320);
  picture("Background/Level/space.jpg", 400, 200);
  picture("copyResLoad/frontPage.png", 284, 320);
  const struct {
    int level;
    engine::Size target;
  } cases[] = {{3, spDPhoneSize}, {-1, phoneSize}};
  for (const auto& c : cases) {
    engine::Sprite* bg = Corvale::GameCommonLoadingLayer::createCommonLoading(c.level);
    const engine::Size size = bg->getContentSize();
    // Width and height are scaled apart: 400 x 200 stretched over 480 x 320 needs 1.2 and 1.6.
    EXPECT_FLOAT_EQ(size.width * bg->getScaleX(), c.target.width) << c.level;
    EXPECT_FLOAT_EQ(size.height * bg->getScaleY(), c.target.height) << c.level;
    EXPECT_EQ(bg->getPosition(), engine::Point(c.target.width / 2, c.target.height / 2)) << c.level;
  }
  engine::Sprite* vs = Corvale::GameCommonLoadingLayer::createMutiPlayLoading();
  EXPECT_FLOAT_EQ(vs->getContentSize().width * vs->getScaleX(), 480);
  // The sizes are globals that outlive the test. The checks above are EXPECTs, which do not return
  // early, so the sizes are put back after a mismatch too.
  phoneSize = savedPhone;
  spDPhoneSize = savedField;
}

}  // namespace
