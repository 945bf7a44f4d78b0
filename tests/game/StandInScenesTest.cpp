/*
 * Drives the result screen, the main menu and a whole app start with a frame driver, and checks
 * which scene runs, what is logged and what reaches the disk. ResultLayer::scene() puts its
 * arguments into static fields at once, while the layer itself appears in s_resultLayer when the
 * scene is started. GameApp is run from launch to destruction, and a new GameRecord then shows
 * what its last save wrote.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/DeviceServices.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameApp.h"
#include "game/data/GameRecord.h"
#include "game/data/GameResCopyLayer.h"
#include "game/frontend/MainMenuState.h"
#include "game/panels/ResultLayer.h"
#include "game/play/GameWorld.h"
#include "tests/game/FirstSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::MainMenuState;
using Corvale::ResultLayer;

class StandInScenesTest : public gametest::FirstSceneFixture {
 protected:
  void SetUp() override {
    FirstSceneFixture::SetUp();
    Corvale::LocaleManager::init();
    Corvale::GameRecord::create();
  }
};

TEST_F(StandInScenesTest, ResultScreenKeepsItsValuesWhileShown) {
  ResultLayer::scene(0, true, 100, 50, 2);
  EXPECT_EQ(ResultLayer::m_type, 0);
  EXPECT_TRUE(ResultLayer::m_result);
  EXPECT_EQ(ResultLayer::m_addExp, 100);
  EXPECT_EQ(ResultLayer::m_addCoin, 50);
  EXPECT_EQ(ResultLayer::m_grade, 2);

  Corvale::s_doubleExp = true;
  engine::Scene* scene = ResultLayer::scene(2, false, 100, 7, 1);
  // The doubling happens inside scene(), where 100 becomes 200, so the global flag can go back to
  // false before the values are read; left set, it would double later result scenes too.
  Corvale::s_doubleExp = false;
  EXPECT_EQ(ResultLayer::m_addExp, 200);
  EXPECT_EQ(ResultLayer::s_resultLayer, nullptr);
  driver.start(scene);
  ASSERT_NE(ResultLayer::s_resultLayer, nullptr);
  EXPECT_EQ(ResultLayer::s_resultLayer->getParent(), scene);

  // Kind 2 keeps its end-of-level snapshot in "curlv".
  const std::string curlv = Corvale::getUserDocFileName("curlv");
  // The snapshot calls take no kind: they go by the one the last scene() call left, which is 2
  // here.
  ResultLayer::saveSnapshot();
  EXPECT_TRUE(ResultLayer::haveSnapshot());
  EXPECT_EQ(access(curlv.c_str(), F_OK), 0);
  ResultLayer::deleteSnapshot();
  EXPECT_FALSE(ResultLayer::haveSnapshot());
  EXPECT_NE(access(curlv.c_str(), F_OK), 0);

  // A tap no longer leaves; the back key leaves a tenth of a second later.
  driver.tap(engine::Point(284, 160));
  driver.frames(1);
  ASSERT_NE(ResultLayer::s_resultLayer, nullptr);
  EXPECT_NE(driver.director()->getRunningScene()->getTag(), MainMenuState::kSceneTag);
}

TEST_F(StandInScenesTest, ResultScreenLeavesOnTheBackKey) {
  driver.start(ResultLayer::scene(1, true, 10, 5, 3));
  driver.backKey();
  driver.frames(1);
  EXPECT_NE(driver.director()->getRunningScene()->getTag(), MainMenuState::kSceneTag);
  // One frame is too soon for the delayed leave; these seven more make eight, enough for the delay
  // to run out and the menu to take over.
  driver.frames(7);
  EXPECT_EQ(driver.director()->getRunningScene()->getTag(), MainMenuState::kSceneTag);
  EXPECT_EQ(ResultLayer::s_resultLayer, nullptr);
}

TEST_F(StandInScenesTest, MainMenuTellsADueRewardAndEndsOnTheBackKey) {
  Corvale::PlayerRecord& record = Corvale::GameRecord::getSingleton().getPlayerRecord();
  struct Case {
    int iconId, state;
    size_t logged;
  };
  // The first case fails on the icon, which is 0, the second on the state, which is not 3, and the
  // third meets both conditions.
  for (const Case& c : {Case{0, 3, 0}, Case{2, 4, 0}, Case{2, 3, 1}}) {
    record.iconId = c.iconId;
    dailyRewardState = c.state;
    // A new capture for each case keeps the lines of earlier menus out of the counts.
    enginetest::LogCapture log;
    driver.director()->replaceScene(MainMenuState::scene());
    driver.frames(1);
    EXPECT_EQ(log.count("main menu: enters, player 'NoName'"), 1u);
    EXPECT_EQ(log.count("daily reward due"), c.logged) << c.iconId << " " << c.state;
  }
  EXPECT_EQ(driver.director()->getRunningScene()->getTag(), MainMenuState::kSceneTag);
  EXPECT_FALSE(driver.director()->isEnded());
  driver.backKey();
  EXPECT_TRUE(driver.director()->isEnded());
}

// The delegate over a whole start on a fresh directory (a copy frame, its end,
// nine stages, the hand-over): launch, the first scene, background (which
// saves), foreground, and the teardown (which saves again).
class GameAppTest : public gametest::FirstSceneFixture {};

TEST_F(GameAppTest, LaunchesBackgroundsAndTearsDown) {
  usePackage(readyArchive());
  {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(driver.director()->getOpenGLView().getDesignResolutionSize().width, 568);
    driver.frames(13);
    EXPECT_EQ(driver.director()->getRunningScene()->getTag(), MainMenuState::kSceneTag);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(driver.director()->isAnimating());
    EXPECT_FALSE(testsupport::readFileBytes(docs.file("player.rd")).empty());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(driver.director()->isAnimating());
    // Set after the background save, so 777 can reach the file only through the save at teardown.
    Corvale::GameRecord::getSingleton().getPlayerRecord().coins = 777;
  }
  // With the old record gone, the 777 read below must come from disk and not from memory.
  EXPECT_EQ(Corvale::GameRecord::getSingletonPtr(), nullptr);
  EXPECT_EQ(GlobalSchedule::m_pSchedule, nullptr);
  Corvale::GameRecord::create();
  EXPECT_EQ(Corvale::GameRecord::getSingleton().getPlayerRecord().coins, 777u);
}

}  // namespace
