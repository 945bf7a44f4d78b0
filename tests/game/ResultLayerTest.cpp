/*
 * Shows the result screen in a driven scene director, steps it frame by frame and checks what it
 * grants, counts, opens and saves. The amounts go in through scene(), experience is granted on
 * entry, and the bar and the coins then count up in steps; leaving early credits the rest. The
 * screen is reached through a static pointer and keeps its outstanding amounts in statics, while
 * global flags, stored settings and the shared record decide its prompts, so the tests set these
 * before showing it. The later tests end a first screen in mid-count and rebuild it from its
 * snapshot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/gui/UIWidget.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/ScreenProfile.h"
#include "game/data/DataInit.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/MissionFrame.h"
#include "game/data/MissionManager.h"
#include "game/data/NotifyAlert.h"
#include "game/data/SkillInfoManager.h"
#include "game/data/TipsManager.h"
#include "game/frontend/MainMenuState.h"
#include "game/panels/LevelupUI.h"
#include "game/panels/PlayerEditUI.h"
#include "game/panels/ResultLayer.h"
#include "game/panels/ShopUI.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/game/PicTableFixture.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "ui/GameAssistant.h"

namespace {

using Corvale::ModuleUI;
using Corvale::PlayerRecord;
using Corvale::ResultLayer;

class ResultLayerTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    driver.start();
    setScreenProfileByFrame();
    ModuleUI::create();
  }
  void TearDown() override {
    // Global, so it is cleared here in case a test stopped at a failed assertion while it was on.
    Corvale::s_doubleExp = false;
    ModuleUI::destroy();
    RecordFixture::TearDown();
  }
  // A fresh record at level 1 with no coins.
  PlayerRecord& fresh() {
    PlayerRecord& r = record();
    // record() gives the same object as long as it lives, so init() clears what an earlier case
    // left. A new record holds 500 coins; starting from 0 lets the checks name the granted amount
    // alone.
    r.init();
    r.coins = 0;
    r.exp = 0;
    r.level = 1;
    r.expK = 1.0f;
    return r;
  }
  // Kind 0 is a story level, 1 an endless run and 2 a coin level. The grade is the star grade for
  // a story level and the score for the other two. The scene changes in the next frame, so one
  // frame is run before the static pointer is read, and the count may already have made its first
  // step by then.
  ResultLayer* show(int kind, bool win, int exp, int coins, int grade) {
    driver.director()->replaceScene(ResultLayer::scene(kind, win, exp, coins, grade));
    driver.frames(1);
    return ResultLayer::s_resultLayer;
  }
  // Frames until the count stops, at most `limit`.
  int countToEnd(ResultLayer* layer, int limit = 20000) {
    int n = 0;
    while (layer->isCounting() && n < limit) {
      driver.frames(1);
      ++n;
    }
    return n;
  }
  // Level-up panels wait on the shared panel stack, so panels of an earlier case count too unless
  // the stack was cleared.
  int levelUpPanels() const {
    int n = 0;
    for (ModuleUI* panel : ModuleUI::getWaitingStack())
      if (dynamic_cast<Corvale::LevelupUI*>(panel) != nullptr) ++n;
    return n;
  }

  enginetest::FrameDriver driver;
};

// Records the change codes in order.
class ChangeLog : public Corvale::PlayerRecordDelegate {
 public:
  void changeRecord(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

TEST_F(ResultLayerTest, CountsInStepsAndAnnouncesOnceAtTheEnd) {
  // Steps grow with the amount but have a floor: 1500 experience still counts by 3 and 10000 by
  // 20, 25000 coins by 5 and 30000 by 6. Coins are paid in whole steps, so 7 coins in steps of 5
  // pay 10.
  struct Case {
    int exp, coins, expStep, coinStep;
    uint32_t coinsGranted;
  };
  for (const Case& c : {Case{1499, 0, 3, 5, 0}, Case{1500, 0, 3, 5, 0}, Case{10000, 0, 20, 5, 0},
                        Case{0, 7, 3, 5, 10}, Case{0, 25000, 3, 5, 25000}, Case{0, 30000, 3, 6, 30000}}) {
    PlayerRecord& r = fresh();
    r.level = 100;  // no level-up panel in the way
    const int expBefore = r.exp;
    ResultLayer* layer = show(1, true, c.exp, c.coins, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getExpStep(), c.expStep) << c.exp;
    EXPECT_EQ(layer->getCoinStep(), c.coinStep) << c.coins;
    EXPECT_EQ(r.exp - expBefore, c.exp) << "granted at entry";
    ChangeLog changes;
    // Added after the entry frame, so the log holds only what the count announces: no code while
    // it runs, then 2, 4 and 3 at its end.
    r.addDelegate(&changes);
    if (c.coins > 0) {
      EXPECT_NE(layer->getCoinLabel()->getString().find(';'), std::string::npos);
    }
    countToEnd(layer);
    EXPECT_FALSE(layer->isCounting());
    EXPECT_EQ(r.coins, c.coinsGranted) << c.coins;
    EXPECT_EQ(layer->getCoinLabel()->getString(), std::to_string(c.coinsGranted));
    EXPECT_EQ(changes.codes, (std::vector<int>{2, 4, 3})) << c.exp << " " << c.coins;
    r.removeDelegate(&changes);
  }
}

TEST_F(ResultLayerTest, ACoinLevelNeverEndsItsCount) {
  fresh();
  ResultLayer* layer = show(2, true, 0, 0, 40);
  ASSERT_NE(layer, nullptr);
  // Neither experience nor coins were handed in, and still the count runs on after 600 frames, ten
  // seconds at 60 a second.
  driver.frames(600);
  EXPECT_TRUE(layer->isCounting());
}

TEST_F(ResultLayerTest, ExperienceIsPaidOnceWithTheMultiplier) {
  PlayerRecord& r = fresh();
  r.level = 100;
  r.expK = 1.5f;
  ResultLayer* layer = show(1, true, 200, 0, 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(r.exp, 300);
  countToEnd(layer);
  EXPECT_EQ(r.exp, 300);
  // The record is exact, while the bar counts in whole steps: 67 steps of 3 make 201, times 1.5 is
  // 301.5, so the bar may end up to one step past 300.
  EXPECT_NEAR(layer->getShownExp(), 300.0f, 3 * 1.5f);
}

TEST_F(ResultLayerTest, ThreeLevelsAtOnceOpenOneLevelUpPanel) {
  PlayerRecord& r = fresh();
  // Exactly the experience of levels 1 to 3, so the record reaches level 4 with nothing over. The
  // grant reports three level-ups, and the panel must open just once for them.
  const int need = PlayerRecord::getNeedExp(1) + PlayerRecord::getNeedExp(2) + PlayerRecord::getNeedExp(3);
  ResultLayer* layer = show(1, true, need, 0, 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLevelUps(), 3);
  EXPECT_EQ(r.level, 4);
  countToEnd(layer);
  EXPECT_TRUE(layer->isLevelUpShown());
  EXPECT_EQ(levelUpPanels(), 1);
}

TEST_F(ResultLayerTest, DoubleExperienceDoublesOnlyANewResult) {
  for (bool resumed : {false, true}) {
    PlayerRecord& r = fresh();
    r.fromSnapshot = resumed;
    Corvale::s_doubleExp = true;
    // scene() alone fixes the amount to pay, so no frame is run. A resumed result keeps its 100
    // because doubling belongs to the first screen.
    ResultLayer::scene(1, true, 100, 0, 0);
    Corvale::s_doubleExp = false;
    EXPECT_EQ(ResultLayer::m_addExp, resumed ? 100 : 200);
  }
}

// The first screen paid the experience and saved; its rebuilt copy pays
// nothing, rewinds the bar by the kept amount and opens only the panels the
// first screen had not reached.
TEST_F(ResultLayerTest, AResumedScreenRewindsAndPaysNothing) {
  // kept is the experience the first screen had not yet counted. 30 at level 2 less 60 lies 30
  // below the start of that level, so the bar goes back to 120 - 30 = 90 in level 1; less 15 it
  // stays at 15 in level 2. The -2 of an overshot count brings back no level.
  struct Case {
    int levelAfterGrant, expAfterGrant, kept;
    int levelUps;
    int panels;
  };
  const int need1 = PlayerRecord::getNeedExp(1);
  for (const Case& c : {Case{2, 30, 60, 1, 1},  // the first screen stood before level 2
                        Case{2, 30, 15, 0, 0},  // it had shown level 2 already
                        Case{1, 50, -2, 0, 0}}) {
    PlayerRecord& r = fresh();
    r.level = c.levelAfterGrant;
    r.exp = c.expAfterGrant;
    r.fromSnapshot = true;
    // A new endless result would raise this count; the resumed one has to leave it at 4.
    Corvale::saveConfigInt(Corvale::ConfigKeys::kEndlessCount, 4);
    const uint32_t adCount = r.adResultCount;
    ResultLayer* layer = show(1, true, c.kept, 0, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(r.level, c.levelAfterGrant);
    EXPECT_EQ(r.exp, c.expAfterGrant);
    EXPECT_EQ(layer->getLevelUps(), c.levelUps) << c.kept;
    if (c.levelUps > 0) {
      // Rewound into the level before, one frame's step counted since.
      EXPECT_FLOAT_EQ(layer->getShownExp(), static_cast<float>(c.expAfterGrant - c.kept + need1 + 3));
    }
    countToEnd(layer);
    EXPECT_EQ(levelUpPanels(), c.panels) << c.kept;
    EXPECT_EQ(r.adResultCount, adCount);
    EXPECT_EQ(Corvale::getConfigInt(Corvale::ConfigKeys::kEndlessCount), 4);
    EXPECT_EQ(r.coins, 0u);
    // Opened panels stay on the shared stack and would be counted in the next case.
    ModuleUI::clearAllWindow();
  }
}

// 27 coins in steps of 5 are granted as 30 whenever the exit comes: two
// frames into an endless count (10 counted, four steps left), on a lost level
// (its heart countdown ticking) or while a won level's stars still play.
TEST_F(ResultLayerTest, LeavingDuringTheCountCreditsTheRestAndSaves) {
  using Exit = void (ResultLayer::*)();
  // The three states the count can be in when the player leaves. Each is left by five exits in
  // turn, and all of them have to settle the coins in the same way.
  struct Screen {
    int kind;
    bool win;
    int grade;
  };
  for (const Screen& screen : {Screen{1, true, 0}, Screen{0, false, 0}, Screen{0, true, 2}}) {
    // The cast gives keyBackClicked the type of the other entries, since a braced list needs one
    // element type.
    for (Exit exit :
         {&ResultLayer::onNextBtnClick, &ResultLayer::onReviveBtnClick, &ResultLayer::onContinueBtnClick,
          &ResultLayer::onMenuBtnClick, static_cast<Exit>(&ResultLayer::keyBackClicked)}) {
      SCOPED_TRACE(testing::Message() << "kind " << screen.kind << " win " << screen.win);
      PlayerRecord& r = fresh();
      r.level = 100;
      r.rebornNum = 1;
      ResultLayer* layer = show(screen.kind, screen.win, 0, 27, screen.grade);
      ASSERT_NE(layer, nullptr);
      driver.frames(2);
      (layer->*exit)();
      EXPECT_EQ(r.coins, 30u);
      // Settling also empties the amount to pay, so nothing is left to be credited a second time.
      EXPECT_EQ(ResultLayer::m_addCoin, 0);
      // Cleared behind the common loading layer: its picture and its animation.
      ASSERT_EQ(layer->getChildrenCount(), 2u);
      for (engine::Node* child : layer->getChildren()) EXPECT_EQ(child->getZOrder(), 12);
      // Nothing that was cleared is touched again (the sanitizer watches), and
      // a tenth of a second later the menu replaces the screen.
      driver.frames(5);
      // A tenth of a second is six frames, so five are too few and eight are enough.
      EXPECT_NE(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
      driver.frames(3);
      EXPECT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
      EXPECT_EQ(ResultLayer::s_resultLayer, nullptr);
      // Dropping the record makes the next record() read the save file, so the check sees what was
      // written, not what was in memory.
      Corvale::GameRecord::destroy();
      EXPECT_EQ(record().coins, 30u) << "the save file holds the settled coins";
    }
  }
}

TEST_F(ResultLayerTest, StarsPlayTheirSoundsAndHoldTheCount) {
  writeSounds({"win.wav", "s1.wav", "s2.wav", "s3.wav"});
  Corvale::AudioEngine* audio = Corvale::AudioEngine::create();
  audio->loadSound("win.wav", 104);
  audio->loadSound("s1.wav", 112);
  audio->loadSound("s2.wav", 113);
  audio->loadSound("s3.wav", 114);
  // Grade 2 plays all three star sounds; the other grades play only the first. Grade 3 pays
  // nothing although 5 coins were handed in.
  struct Case {
    int grade;
    std::vector<std::string> sounds;
    int coins;
  };
  for (const Case& c :
       {Case{0, {"win.wav", "s1.wav"}, 5}, Case{1, {"win.wav", "s1.wav"}, 5},
        Case{2, {"win.wav", "s1.wav", "s2.wav", "s3.wav"}, 5}, Case{3, {"win.wav", "s1.wav"}, 0}}) {
    PlayerRecord& r = fresh();
    r.level = 100;
    testsupport::sharedAudioRecord().clearCalls();
    ResultLayer* layer = show(0, true, 0, 5, c.grade);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isTouchOpen());
    EXPECT_FALSE(layer->isCounting());
    // 120 frames, enough for the grade with three stars. Until the stars are done the screen takes
    // no touch and the count has not begun.
    driver.frames(60 + 20 * 3);
    EXPECT_EQ(playedFiles(), c.sounds) << c.grade;
    EXPECT_TRUE(layer->isTouchOpen());
    countToEnd(layer);
    EXPECT_EQ(r.coins, static_cast<uint32_t>(c.coins)) << c.grade;
  }
}

TEST_F(ResultLayerTest, MarkersAndRecordsAreReportedOnce) {
  PlayerRecord& r = fresh();
  struct Case {
    int kind;
    bool win;
    int grade;
    const char* achievement;
    // Expected over two showings in a row. The firsts are remembered in the settings and reported
    // once, while a score of 70 or 200 is reported at both showings.
    size_t times;
  };
  for (const Case& c : {Case{0, true, 0, "grp.fristWin", 1}, Case{0, true, 2, "grp.fristTherrStar", 1},
                        Case{0, false, 0, "grp.fristFail", 1}, Case{1, true, 70, "grp.get70Endless", 2},
                        Case{1, true, 69, "grp.get70Endless", 0}, Case{2, true, 200, "grp.gei200Coin", 2},
                        Case{2, true, 199, "grp.gei200Coin", 0}}) {
    enginetest::LogCapture log;
    show(c.kind, c.win, 0, 0, c.grade);
    show(c.kind, c.win, 0, 0, c.grade);
    EXPECT_EQ(log.count(std::string("unlock Achievement:") + c.achievement), c.times) << c.achievement;
  }
  EXPECT_EQ(Corvale::getConfigString(Corvale::ConfigKeys::kResultFirstFail), "1");

  // The endless count's achievements and the endless record.
  Corvale::saveConfigInt(Corvale::ConfigKeys::kEndlessCount, 0);
  for (int count : {1, 50, 100}) {
    // Showing an endless result adds one to the count, so starting at count - 1 makes this showing
    // the one that reaches it.
    Corvale::saveConfigInt(Corvale::ConfigKeys::kEndlessCount, count - 1);
    enginetest::LogCapture log;
    show(1, true, 0, 0, 0);
    EXPECT_EQ(log.count("unlock Achievement:grp.playEndless" + std::to_string(count)), 1u);
  }
  r.endlessBestScore = 10;
  ChangeLog changes;
  r.addDelegate(&changes);
  // Read before the showing, so a changed file proves that the new record of 12 over 10 was saved.
  const std::string saved = testsupport::readFileBytes(docFile("player.rd"));
  show(1, true, 0, 0, 12);
  EXPECT_EQ(r.endlessBestScore, 12);
  EXPECT_NE(testsupport::readFileBytes(docFile("player.rd")), saved) << "the new record is saved";
  EXPECT_EQ(changes.codes.front(), 13);
  changes.codes.clear();
  // A record has to be beaten, not equalled: 0 against 0 changes nothing and does not send 13 as
  // the first code.
  r.endlessBestScore = 0;
  show(1, true, 0, 0, 0);
  EXPECT_EQ(r.endlessBestScore, 0);
  EXPECT_TRUE(changes.codes.empty() || changes.codes.front() != 13);
  r.removeDelegate(&changes);
}

TEST_F(ResultLayerTest, TheLuckSpinUnlocksAboveItsLevel) {
  for (int level : {5, 6}) {
    PlayerRecord& r = fresh();
    r.level = level;
    // Each round starts locked with a cleared setting. Level 5 changes neither; level 6 opens the
    // spin and stores 10.
    Corvale::s_isLockGambling = true;
    Corvale::saveConfigInt(Corvale::ConfigKeys::kSlotMachineUnlock, 0);
    ResultLayer* layer = show(1, true, 0, 0, 0);
    ASSERT_NE(layer, nullptr);
    layer->UnlockLuckSpin();
    EXPECT_EQ(Corvale::s_isLockGambling, level == 5);
    EXPECT_EQ(Corvale::getConfigInt(Corvale::ConfigKeys::kSlotMachineUnlock), level == 5 ? 0 : 10);
    ModuleUI::clearAllWindow();
  }
  // Level 6 left the global flag open and the fixture does not reset it, so it is locked again for
  // other tests.
  Corvale::s_isLockGambling = true;
}

TEST_F(ResultLayerTest, AnUnknownKindBuildsNoPanelYetCountsAndLeaves) {
  PlayerRecord& r = fresh();
  r.level = 100;
  enginetest::LogCapture log;
  ResultLayer* layer = show(7, true, 30, 10, 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(log.count("result kind 7 has no screen"), 1u);
  EXPECT_EQ(r.exp, 30);
  layer->onMenuBtnClick();
  EXPECT_EQ(r.coins, 10u);
  driver.frames(8);
  EXPECT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
}

TEST_F(ResultLayerTest, TheTipIsARandomOneUnlessAShareTipTakesItsPlace) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());  // the panels
  // The share tip depends on the day of the year, so the clock is held still; otherwise midnight
  // during the test would make the stored day stale.
  enginetest::FixedClock clock(1700000000);
  const int today = engine::readClock().local.dayOfYear;
  const std::string tip = "Boats hide under the bridges.";
  // One tip in the table leaves the random choice a single outcome.
  Corvale::TipsManager::init()->loadFromText(tip + "\n");
  struct Case {
    const char* what;
    int kind;
    bool win;
    int grade;
    uint32_t hearts;
    int shareDay;  // the day the share tip was last shown
    std::string shown;
  };
  // Only the win waits for a new day: when its share tip was shown today, the normal tip stays. A
  // loss without hearts or coins and an endless record show their share tips even on the same day.
  // A score of 12 beats the best of 10, a score of 5 does not.
  for (const Case& c : {
           Case{"a win, share tip shown today", 0, true, 0, 1, today, tip},
           Case{"a win, share tip due", 0, true, 0, 1, today - 1,
                "You are too much to win,share to friends immediately!"},
           Case{"a loss with a heart", 0, false, 0, 1, today, tip},
           Case{"a loss without hearts or coins", 0, false, 0, 0, today,
                "so sad that you are end at the 4,call friend to help you!"},
           Case{"an endless run below the record", 1, true, 5, 1, today, tip},
           Case{"an endless record", 1, true, 12, 1, today,
                "Congratulation,you have break the record!share to your friends now!"},
       }) {
    PlayerRecord& r = fresh();
    r.level = 100;
    r.smallLevel = 4;
    r.rebornNum = c.hearts;
    r.endlessBestScore = 10;
    Corvale::saveConfigInt(Corvale::ConfigKeys::kSharePromptDay, c.shareDay);
    ResultLayer* layer = show(c.kind, c.win, 0, 0, c.grade);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getTipLabel(), nullptr);
    EXPECT_EQ(layer->getTipLabel()->getString(), c.shown) << c.what;
    ModuleUI::clearAllWindow();
  }
  // The fixture does not destroy this manager, so its one tip would stay for later tests.
  Corvale::TipsManager::destroy();
}

// The record's picture shrinks from 3 to 1 in 0.3 s; its star circles the
// ellipse (centre (65, 70), semi-axis 60, focal distance 20) while it turns,
// each once per 1.5 s: half a period apart it stands mirrored through the
// centre, turned by half a turn.
TEST_F(ResultLayerTest, TheEndlessRecordsPictureShrinksAndItsStarCircles) {
  PlayerRecord& r = fresh();
  r.level = 100;
  r.endlessBestScore = 3;
  ResultLayer* layer = show(1, true, 0, 0, 4);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->getRecordPicture(), nullptr);
  ASSERT_NE(layer->getRecordStar(), nullptr);
  // After the entry frame the scale has barely left 3. The shrink takes 0.3 s, which is 18 frames,
  // so 20 more are enough to bring it to 1.
  EXPECT_GT(layer->getRecordPicture()->getScale(), 2.5f);
  driver.frames(20);
  EXPECT_FLOAT_EQ(layer->getRecordPicture()->getScale(), 1.0f);

  engine::Sprite* star = layer->getRecordStar();
  const engine::Point first = star->getPosition();
  const float firstTurn = star->getRotation();
  driver.frames(45);
  const engine::Point second = star->getPosition();
  // Two points mirrored through the centre sum to twice the centre: 2 x 65 = 130 and 2 x 70 = 140.
  EXPECT_NEAR(first.x + second.x, 130, 0.5f);
  EXPECT_NEAR(first.y + second.y, 140, 0.5f);
  // The square of the other semi-axis, from the first one and the focal distance: 3600 - 400 =
  // 3200. Both points then have to give 1 in the ellipse equation.
  const float b2 = 60 * 60 - 20 * 20;
  for (const engine::Point& p : {first, second})
    EXPECT_NEAR((p.x - 65) * (p.x - 65) / 3600 + (p.y - 70) * (p.y - 70) / b2, 1.0f, 0.02f);
  // Adding 360 before the remainder is taken keeps the result positive when the star turned by a
  // negative angle or its angle wrapped.
  EXPECT_NEAR(std::fmod(star->getRotation() - firstTurn + 360, 360), 180, 0.5f);
  driver.frames(45);
  EXPECT_NEAR(star->getPosition().x, first.x, 0.5f);
  EXPECT_NEAR(star->getPosition().y, first.y, 0.5f);

  // No record, no picture.
  ResultLayer* below = show(1, true, 0, 0, 2);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->getRecordPicture(), nullptr);
}

// The layout is made for 480 x 320: on the wide phone screen its background
// grows by 1.3 and the panel moves right by 45.
TEST_F(ResultLayerTest, TheLayoutGrowsOverAWideScreen) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());
  ASSERT_TRUE(Corvale::isWideScreen());
  fresh().level = 100;
  ResultLayer* layer = show(0, false, 0, 0, 0);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->getBackground(), nullptr);
  EXPECT_FLOAT_EQ(layer->getBackground()->getScale(), 1.3f);
  EXPECT_EQ(layer->getLayoutRoot()->getPosition(), engine::Point(45, 0));
}

// The coin count moves into the panel shown and stays where it stood on the screen.
TEST_F(ResultLayerTest, TheCoinCountGoesIntoTheShownPanel) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());
  fresh().level = 100;
  for (bool win : {true, false}) {
    ResultLayer* layer = show(0, win, 0, 0, 0);
    ASSERT_NE(layer, nullptr);
    engine::Node* panel = layer->getLayoutRoot()->getChildByName(win ? "WinPanel" : "FailPanel");
    ASSERT_NE(panel, nullptr);
    engine::Node* label = layer->getCoinLabel();
    EXPECT_EQ(label->getParent(), panel) << win;
    // The label's position is now relative to the panel, so it is turned back into screen units
    // before it is compared with the place 90 from the right edge and 30 below the top.
    const engine::Point onScreen = panel->convertToWorldSpace(label->getPosition());
    EXPECT_NEAR(onScreen.x, phoneSize.width - 90, 0.01f) << win;
    EXPECT_NEAR(onScreen.y, phoneSize.height - 30, 0.01f) << win;
  }
}

// The skill table gives skill 0 no level now, where the last check had one.
TEST_F(ResultLayerTest, ANewlyUnlockableSkillIsAnnouncedASecondLater) {
  for (bool newSkill : {false, true}) {
    fresh().level = 100;
    Corvale::SkillInfoManager* skills = Corvale::SkillInfoManager::init();
    skills->updateLockState();
    // updateLockState() first brings the stored state in line with the table. This line then makes
    // skill 0 alone differ, and the screen takes that difference as news, so the two calls cannot
    // change places.
    if (newSkill) skills->setUnlockedLevel(0, 1);
    enginetest::LogCapture log;
    ResultLayer* layer = show(1, true, 0, 0, 0);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getSkillButton(), nullptr);
    const size_t onButton = layer->getSkillButton()->getChildrenCount();
    auto notices = [&] {
      size_t n = 0;
      for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<Corvale::NotifyAlert*>(child) != nullptr && child->getZOrder() == 5) ++n;
      return n;
    };
    // With the entry frame this makes 56 frames, still under the second; ten more pass it.
    driver.frames(55);
    EXPECT_EQ(notices(), 0u);
    driver.frames(10);
    EXPECT_EQ(log.count("there is a new skill enable to update"), newSkill ? 1u : 0u);
    EXPECT_EQ(notices(), newSkill ? 1u : 0u);
    ASSERT_EQ(layer->getSkillButton()->getChildrenCount(), onButton + (newSkill ? 1 : 0));
    if (!newSkill) continue;
    // The hand on the button bobs.
    engine::Node* hand = layer->getSkillButton()->getChildren().back();
    const engine::Point before = hand->getPosition();
    driver.frames(9);
    EXPECT_NE(hand->getPosition(), before);
  }
}

TEST_F(ResultLayerTest, TheShopAndSkillButtonsOpenTheirPanelsOverTheScreen) {
  fresh().level = 100;
  ResultLayer* layer = show(1, true, 0, 0, 0);
  ASSERT_NE(layer, nullptr);
  layer->onShopBtnClick();
  EXPECT_NE(dynamic_cast<Corvale::ShopUI*>(ModuleUI::getCurrentUI()), nullptr);
  // The flag says that the panel hides what was open before it. The result screen itself is not
  // replaced, which the unchanged static pointer shows below.
  EXPECT_TRUE(ModuleUI::isHideBefore());
  layer->onSkillBtnClick();
  EXPECT_NE(dynamic_cast<Corvale::PlayerEditUI*>(ModuleUI::getCurrentUI()), nullptr);
  EXPECT_TRUE(ModuleUI::isHideBefore());
  EXPECT_EQ(ResultLayer::s_resultLayer, layer) << "the screen stays beneath";
  ModuleUI::clearAllWindow();
}

// Whatever file is missing, the screen is built, counts and leaves. A missing
// layout gives one line. With the layout alone (a won level of three stars),
// each star's particle file gives one line, and the star armature, used three
// times, has its missing description reported once.
TEST_F(ResultLayerTest, MissingFilesAreReportedOnceAndTheScreenStillWorks) {
  for (bool withLayout : {false, true}) {
    SCOPED_TRACE(withLayout ? "the layout alone" : "no file at all");
    if (withLayout) {
      writeSearchFile(ResultLayer::kLayoutFile,
                      testsupport::readFileBytes(std::string(GH_BUILD_SOURCE_DIR) + "/assets/" +
                                                 ResultLayer::kLayoutFile));
    }
    PlayerRecord& r = fresh();
    r.level = 100;
    enginetest::LogCapture log;
    ResultLayer* layer = show(0, true, 0, 7, 2);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(log.count("layout 'UI/editUI/ResultUI.ExportJson': no such file"), withLayout ? 0u : 1u);
    EXPECT_EQ(log.count("particle file 'ParEffect/par_winframe_startBomb.plist' is missing"),
              withLayout ? 3u : 0u);
    EXPECT_EQ(log.count("armature description 'animation/Ani_winning_Star.ExportJson' is missing"),
              withLayout ? 1u : 0u);
    // The engine names a placeholder once a run: an earlier screen may have.
    EXPECT_LE(log.count("armature 'Ani_winning_Star' has no data"), 1u);
    // 120 frames cover the three stars, so the missing star files must not keep the touch closed.
    // The 7 coins are then paid as 10, two steps of 5.
    driver.frames(120);
    EXPECT_TRUE(layer->isTouchOpen());
    countToEnd(layer);
    EXPECT_EQ(r.coins, 10u);
    layer->onMenuBtnClick();
    driver.frames(8);
    EXPECT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
  }
}

// The characters 4 and 6 show boss armatures whose frames are the portraits'.
TEST_F(ResultLayerTest, TheEndlessScreensBossCharactersFindTheirFrames) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());
  for (int id : {4, 6}) {
    PlayerRecord& r = fresh();
    r.level = 100;
    r.iconId = id;
    enginetest::LogCapture log;
    ASSERT_NE(show(1, true, 0, 0, 0), nullptr);
    EXPECT_EQ(log.count("no frame list"), 0u) << id;
    EXPECT_EQ(log.count("lacks the frames"), 0u) << id;
    EXPECT_EQ(log.count("has no data"), 0u) << id;
  }
}

}  // namespace

namespace {

class ResultHeartsTest : public ResultLayerTest {};

TEST_F(ResultHeartsTest, TheHeartRowFillsCountsDownAndSaysFull) {
  Corvale::setRebornRefill(3, 300);
  PlayerRecord& r = fresh();
  r.rebornNum = 1;
  r.rebornCountdown = 150;
  ResultLayer* layer = show(0, false, 0, 0, 0);
  ASSERT_NE(layer, nullptr);
  // One fill for each of three hearts. With one heart held the first is full, the second has 150
  // of its 300 seconds behind it and stands at 50, and the third is empty. With 60 seconds left
  // the second stands at 240 / 300, or 80.
  ASSERT_EQ(layer->getHeartFills().size(), 3u);
  EXPECT_FLOAT_EQ(layer->getHeartFills()[0]->getPercentage(), 100.0f);
  EXPECT_FLOAT_EQ(layer->getHeartFills()[1]->getPercentage(), 50.0f);
  EXPECT_FLOAT_EQ(layer->getHeartFills()[2]->getPercentage(), 0.0f);
  r.rebornCountdown = 60;
  driver.frames(60);
  EXPECT_FLOAT_EQ(layer->getHeartFills()[1]->getPercentage(), 80.0f) << "refreshed each second";
  EXPECT_EQ(layer->getCountdownLabel()->getString(), getCommonTimeStr(60));
  r.rebornNum = 3;
  driver.frames(60);
  EXPECT_EQ(layer->getCountdownLabel()->getString(), Corvale::LocaleManager::getLocalizedString("Full"));

  ModuleUI::clearAllWindow();
  ResultLayer* full = show(0, false, 0, 0, 0);
  ASSERT_NE(full, nullptr);
  // With all hearts held there is nothing to fill, and the screen shows a count in place of the
  // row.
  EXPECT_TRUE(full->getHeartFills().empty());
  ASSERT_NE(full->getHeartCountLabel(), nullptr);
  EXPECT_EQ(full->getHeartCountLabel()->getString(), ":3");
  // The revive button shows the count too; a change of hearts refreshes both.
  ASSERT_NE(full->getReviveCountLabel(), nullptr);
  EXPECT_EQ(full->getReviveCountLabel()->getString(), ":3");
  r.rebornNum = 2;
  r.notifyRecordChange(9);
  EXPECT_EQ(full->getHeartCountLabel()->getString(), ":2");
  EXPECT_EQ(full->getReviveCountLabel()->getString(), ":2");
}

TEST_F(ResultHeartsTest, TheSlotMachineItemShowsOnlyWhenASpinIsOpen) {
  struct Case {
    uint32_t spins;
    int gamblingNew;
    bool locked;
    bool shown;
  };
  host.addAnalytics();
  // The item needs a spin, the online switch at 1 and the lock off. Each further case breaks just
  // one of the three.
  for (const Case& c : {Case{1, 1, false, true}, Case{0, 1, false, false}, Case{1, 0, false, false},
                        Case{1, 1, true, false}}) {
    PlayerRecord& r = fresh();
    r.spinNum = c.spins;
    host.onlineParams["GamblingNew"] = std::to_string(c.gamblingNew);
    Corvale::s_isLockGambling = c.locked;
    ResultLayer* layer = show(0, false, 0, 0, 0);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getGamblingItem(), nullptr);
    EXPECT_EQ(layer->getGamblingItem()->isVisible(), c.shown) << c.spins << c.gamblingNew << c.locked;
    layer->disableLayerTouch();
    EXPECT_FALSE(layer->getGamblingItem()->isEnabled());
    layer->enableLayerTouch();
    EXPECT_TRUE(layer->getGamblingItem()->isEnabled());
  }
  Corvale::s_isLockGambling = true;
}

// A finished side mission's card comes up once the stars are shown; while it
// is up the slot-machine item and the buttons take nothing.
TEST_F(ResultHeartsTest, TheSlotMachineItemIsOffWhileAMissionCardIsUp) {
  engine::FileUtils::getInstance()->setSearchPath(std::string(GH_BUILD_SOURCE_DIR) + "/assets");
  Corvale::MissionManager& missions = Corvale::MissionManager::getSingleton();
  ASSERT_TRUE(missions.loadMissionInfoFromFile());
  PlayerRecord& r = fresh();
  r.level = 20;
  // Star Collector, finished at once.
  ASSERT_TRUE(missions.addMission(*missions.getMissionInfoByType(13)));
  // Completes the mission before the screen is shown, so that its card is waiting once the stars
  // are done.
  ASSERT_TRUE(missions.checkMission(12, 0));
  ResultLayer* layer = show(0, true, 0, 0, 0);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->getGamblingItem(), nullptr);
  EXPECT_TRUE(layer->getGamblingItem()->isEnabled());
  driver.frames(60);
  Corvale::MissionFrame* card = nullptr;
  for (engine::Node* child : layer->getChildren())
    if (auto* frame = dynamic_cast<Corvale::MissionFrame*>(child)) card = frame;
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(layer->getGamblingItem()->isEnabled());
  EXPECT_FALSE(layer->getBottomMenu()->isEnabled());
  // Handling the card's click is what gives the touch back to the item and the bottom row.
  layer->buttonClick(card);
  EXPECT_TRUE(layer->getGamblingItem()->isEnabled());
  EXPECT_TRUE(layer->getBottomMenu()->isEnabled());
}

}  // namespace

namespace {

class ResultPromptsTest : public ResultLayerTest {
 protected:
  void SetUp() override {
    ResultLayerTest::SetUp();
    host.addAnalytics();
  }
};

TEST_F(ResultPromptsTest, TheRatePromptAndTheTopUpOfferAskTheirConditions) {
  struct Case {
    const char* what;
    int kind;
    bool win;
    int level, exp;
    bool resumed;
    uint32_t hearts;
    const char* rateLevel;
    size_t rate, topUp;
  };
  const int need = PlayerRecord::getNeedExp(3);
  // The rate prompt needs a new result, a level of at least 3 or the raised RateLevel, and a count
  // without a level-up. The top-up offer needs a new lost level and no hearts.
  for (const Case& c : {
           Case{"a new result at the rate level", 1, true, 3, 0, false, 1, "", 1, 0},
           Case{"below the rate level", 1, true, 2, 0, false, 1, "", 0, 0},
           Case{"a raised rate level", 1, true, 3, 0, false, 1, "5", 0, 0},
           Case{"a resumed result", 1, true, 3, 0, true, 1, "", 0, 0},
           Case{"a level-up during the count", 1, true, 3, need, false, 1, "", 0, 0},
           Case{"a lost level without hearts", 0, false, 1, 0, false, 0, "", 0, 1},
           Case{"a resumed lost level", 0, false, 1, 0, true, 0, "", 0, 0},
           Case{"a lost level with a heart", 0, false, 1, 0, false, 1, "", 0, 0},
       }) {
    PlayerRecord& r = fresh();
    r.level = c.level;
    r.rebornNum = c.hearts;
    r.fromSnapshot = c.resumed;
    host.onlineParams["RateLevel"] = c.rateLevel;
    // The day of the last prompt is a stored setting that outlives a showing, so it is cleared for
    // each case.
    Corvale::saveConfigInt(Corvale::ConfigKeys::kRatePromptDay, 0);
    enginetest::LogCapture log;
    ResultLayer* layer = show(c.kind, c.win, c.exp, 0, 0);
    ASSERT_NE(layer, nullptr);
    countToEnd(layer);
    EXPECT_EQ(log.count("result: rate prompt"), c.rate) << c.what;
    EXPECT_EQ(log.count("result: top-up offer"), c.topUp) << c.what;
    ModuleUI::clearAllWindow();
  }
}

}  // namespace

namespace {

// With the generated pictures, so the buttons have their sizes.
class ResultButtonsTest : public ResultLayerTest {
 protected:
  void SetUp() override {
    ResultLayerTest::SetUp();
    if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
    engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());
  }
};

// The story row's menu button sits at (80, 80) of 960 x 640 units; it takes
// taps only once the stars are shown.
TEST_F(ResultButtonsTest, TheMenuButtonLeavesOnceTheStarsAreShown) {
  PlayerRecord& r = fresh();  // level 1: no rate prompt over the buttons
  // The smaller ratio fits the 960 x 640 layout into the phone screen without cutting it, and the
  // button's place is scaled with it.
  const float scale = std::min(phoneSize.width / 960.0f, phoneSize.height / 640.0f);
  const engine::Point menu(80 * scale, 80 * scale);
  ResultLayer* layer = show(0, true, 0, 25, 2);
  ASSERT_NE(layer, nullptr);
  // Tapped while the stars still play, so it has to be ignored: ten frames would be enough for the
  // menu to come up.
  driver.tap(menu);
  driver.frames(10);
  EXPECT_NE(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
  driver.frames(120);
  ASSERT_TRUE(layer->isTouchOpen());
  driver.tap(menu);
  driver.frames(10);
  EXPECT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
  EXPECT_EQ(r.coins, 25u);
}

}  // namespace

namespace {

TEST_F(ResultButtonsTest, GuideToursPointAtTheShopAndTheSkills) {
  struct Case {
    int level, step;
    bool tour;
    int guideStep;
    size_t button;  // of the story row: 1 skills, 2 shop
  };
  // A tour starts only when level and step match: 2 with 0 points at the shop, 3 with 1 and 10
  // with 2 at the skills. A step already past or not yet reached starts none.
  for (const Case& c : {Case{2, 0, true, 0, 2}, Case{3, 1, true, 1, 1}, Case{10, 2, true, 2, 1},
                        Case{2, 1, false, 0, 0}, Case{3, 0, false, 0, 0}, Case{10, 3, false, 0, 0}}) {
    PlayerRecord& r = fresh();
    r.smallLevel = c.level;
    r.guideStep = c.step;
    // The last screen's exit gives the back key back to the panels: let it go first.
    driver.director()->replaceScene(engine::Scene::create());
    driver.frames(1);
    ResultLayer* layer = show(0, true, 0, 0, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->isGuideDone(), !c.tour) << c.level << " " << c.step;
    EXPECT_EQ(layer->getHand() != nullptr, c.tour);
    EXPECT_EQ(ModuleUI::isEnableKeyBack(), !c.tour);
    driver.frames(60);
    EXPECT_EQ(layer->getBottomMenu()->isEnabled(), !c.tour) << "the row waits for the tour's first touch";
    if (!c.tour) continue;
    EXPECT_EQ(layer->getGuideStep(), c.guideStep);
    // The first touch falls beside the row's buttons. It ends the wait, after which the hand is
    // shown and one button is raised above the row.
    driver.tap(engine::Point(500, 300));
    driver.frames(1);
    EXPECT_TRUE(layer->isGuideDone());
    ASSERT_TRUE(layer->getHand()->isVisible());
    // Raised above the row, so drawn last.
    engine::Node* pointed = layer->getBottomMenu()->getChildren().back();
    const float scale = std::min(phoneSize.width / 960.0f, phoneSize.height / 640.0f);
    // The row's buttons stand 180 units apart, starting at 80: button 1 at 260 and button 2 at
    // 440.
    EXPECT_FLOAT_EQ(pointed->getPosition().x, (c.button == 2 ? 440 : 260) * scale);
    int enabled = 0;
    for (engine::Node* n : layer->getBottomMenu()->getChildren())
      if (static_cast<engine::MenuItem*>(n)->isEnabled()) ++enabled;
    EXPECT_EQ(enabled, 1) << "only the pointed button takes taps";
  }
}

}  // namespace

namespace {

// Seconds since the epoch for noon in local time. mktime wants years from 1900 and months from 0,
// and tm_isdst = -1 lets it find out whether summer time applies on that day.
int64_t localNoon(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// A first screen is shown and sent to the background in mid-count (its
// end-of-level snapshot and the save, as the background handler writes them);
// the process ends. The next level of that kind reads the snapshot through
// the level's loader and rebuilds the screen from it.
class ResumedResultTest : public gametest::LevelWorldFixture {
 protected:
  // The clock stands on a day inside the activity's span of 1 May to 1 June 2024, so that a newly
  // won result would count a game.
  ResumedResultTest() : clock(localNoon(2024, 5, 10)) {}
  void SetUp() override {
    LevelWorldFixture::SetUp();
    // A skip in the base SetUp() returns only from that function, so it has to be asked for here
    // before going on.
    if (IsSkipped()) return;
    host.addAnalytics();
    // A games-played activity: every won result counts one game.
    host.onlineParams["AcitivityStartDay2"] = "2024:05:01:00:00";
    host.onlineParams["AcitivityEndDay2"] = "2024:06:01:00:00";
    host.onlineParams["AcitivityType"] = "12_100";
    host.onlineParams["AcitivityReward"] = "coin_100+End";
    // Reads the online values set above, so they have to be in place before this call.
    Corvale::GameAcitivityManager::init()->getAcitivityFromNet();
  }
  void TearDown() override {
    Corvale::GameAcitivityManager::destroy();
    Corvale::s_doubleCoin = Corvale::s_doubleExp = Corvale::s_noCostRestart = false;
    LevelWorldFixture::TearDown();
  }

  struct Shown {
    float exp, level;
    bool levelUpShown;
  };
  // The first screen, `frames` frames into its count.
  Shown showFirst(int kind, bool win, int exp, int coins, int frames) {
    driver.director()->replaceScene(ResultLayer::scene(kind, win, exp, coins, 0));
    driver.frames(1 + frames);
    const ResultLayer* layer = ResultLayer::s_resultLayer;
    EXPECT_NE(layer, nullptr);
    if (layer == nullptr) return {};
    // Copied before the scene goes, because the layer cannot be asked once exitScenes() has run.
    const Shown shown{layer->getShownExp(), layer->getShownLevel(), layer->isLevelUpShown()};
    Corvale::GameWorld::m_bigLevelID = 1;
    // The order imitates a process that ends in the background: the snapshot and the save are
    // written first, then the scenes, the panels and the record are dropped. The screen's statics
    // stay, and the test reads the kept amounts from them.
    ResultLayer::saveSnapshot();
    record().save();
    driver.director()->exitScenes();
    ModuleUI::clearAllWindow();
    Corvale::GameRecord::destroy();
    return shown;
  }
  // Starts a level of the same kind and steps until its loader has put up the rebuilt screen. The
  // result is null when none came within the loading frames and 60 more, so the caller has to
  // check it.
  ResultLayer* resume(int kind) {
    startLevel(1, 1, kind == 1 ? 6 : -1);
    for (int i = 0; i < kLoadingFrames + 60 && ResultLayer::s_resultLayer == nullptr; ++i) driver.frames(1);
    return ResultLayer::s_resultLayer;
  }
  static int levelUpPanels() {
    int n = 0;
    for (ModuleUI* panel : ModuleUI::getWaitingStack())
      if (dynamic_cast<Corvale::LevelupUI*>(panel) != nullptr) ++n;
    return n;
  }

  enginetest::FixedClock clock;
};

TEST_F(ResumedResultTest, ARebuiltScreenPaysNothingAgainAndCountsOnlyWhatWasKept) {
  const int need3 = PlayerRecord::getNeedExp(3);
  struct Case {
    const char* what;
    int kind;
    bool win;
    int exp, coins, frames;
    int expSkill;  // the level of skill 14, the experience multiplier's: 1 + 0.1 per level
    int levelUps;  // of the rebuilt screen
  };
  // The first three amounts are 30 more than level 3 needs. After 2 frames the bar is still inside
  // level 3; after need3 / 3 + 3 frames, at 3 a frame, it has passed it. The 7 counts down as 4,
  // 1, -2. Skill 14 at level 5 gives the multiplier 1 + 0.5 = 1.5.
  for (const Case& c : {
           Case{"a lost level before its level-up", 0, false, need3 + 30, 27, 2, 0, 1},
           Case{"with the multiplier 1.5, before its level-up", 0, false, need3 + 30, 0, 2, 5, 1},
           Case{"an endless run past its level-up", 1, true, need3 + 30, 0, need3 / 3 + 3, 0, 0},
           Case{"a count that overshot to -2", 1, true, 7, 0, 3, 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    PlayerRecord& r = record();
    r.level = 3;
    r.exp = 0;
    r.skills.clear();
    if (c.expSkill > 0) r.skills.emplace_back(14, c.expSkill);
    // expK is derived from the skills, so it has to be worked out again after they change.
    r.genSecondAttributes();
    const float expK = r.expK;
    r.coins = 0;
    // Without hearts a new lost level would bring up the top-up offer, so its absence below is due
    // to the resumed state.
    r.rebornNum = 0;
    const Shown first = showFirst(c.kind, c.win, c.exp, c.coins, c.frames);
    // Read before the rebuilt screen starts, because that screen counts the same statics down.
    const int kept = ResultLayer::m_addExp;
    const int keptCoins = ResultLayer::m_addCoin;
    // showFirst() destroyed the record, so this one comes from the save file and holds what the
    // first screen had written.
    const PlayerRecord& saved = record();
    const int level = saved.level, exp = saved.exp;
    const uint32_t coins = saved.coins, ads = saved.adResultCount;
    const int endlessCount = Corvale::getConfigInt(Corvale::ConfigKeys::kEndlessCount);
    const int games = host.ints["AcitivityGameCount"];
    // Every prompt would be due now.
    Corvale::saveConfigInt(Corvale::ConfigKeys::kRatePromptDay, 0);

    enginetest::LogCapture log;
    ResultLayer* layer = resume(c.kind);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(record().fromSnapshot);
    EXPECT_EQ(layer->getLevelUps(), c.levelUps);
    // Where the first screen stood, to within the grant's rounding and the
    // steps counted since.
    EXPECT_FLOAT_EQ(layer->getShownLevel(), first.level);
    EXPECT_FLOAT_EQ(record().expK, expK);
    if (kept > 0) {
      // What the rebuilt screen has counted so far, with an overshot rest taken as 0. Each counted
      // point moves the bar by expK.
      const int counted = kept - std::max(ResultLayer::m_addExp, 0);
      EXPECT_NEAR(layer->getShownExp(), first.exp + counted * expK, 1.0f);
    } else {
      // The first screen's bar ran past the grant by the overshoot; this one
      // shows the grant itself.
      EXPECT_FLOAT_EQ(layer->getShownExp(), static_cast<float>(exp));
      EXPECT_NEAR(layer->getShownExp(), first.exp, 3 * expK);
    }
    for (int i = 0; i < 2000 && layer->isCounting(); ++i) driver.frames(1);
    EXPECT_FALSE(layer->isCounting());

    EXPECT_EQ(record().level, level);
    EXPECT_EQ(record().exp, exp) << "no experience granted again";
    // The rest is paid in whole steps of 5, rounded up: 17 kept gives (17 + 4) / 5 * 5 = 20, which
    // joins the 10 already saved. A negative rest is taken as 0 and pays nothing.
    EXPECT_EQ(record().coins, coins + static_cast<uint32_t>((std::max(keptCoins, 0) + 4) / 5 * 5));
    if (c.coins > 0) EXPECT_EQ(record().coins, 30u) << "27 coins in steps of 5, over both screens";
    // A level-up opens its panel once over both screens, so none is due here when the first screen
    // had shown it.
    EXPECT_EQ(levelUpPanels(), first.levelUpShown ? 0 : c.levelUps);
    EXPECT_EQ(record().adResultCount, ads);
    EXPECT_EQ(Corvale::getConfigInt(Corvale::ConfigKeys::kEndlessCount), endlessCount);
    EXPECT_EQ(host.ints["AcitivityGameCount"], games);
    EXPECT_EQ(log.count("result: rate prompt"), 0u);
    EXPECT_EQ(log.count("result: top-up offer"), 0u);
    driver.director()->exitScenes();
    ModuleUI::clearAllWindow();
    EXPECT_FALSE(record().fromSnapshot) << "cleared when the screen goes";
  }
}

}  // namespace
