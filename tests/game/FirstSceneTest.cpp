/*
 * Exercises the start of the game, from copying the resources archive out of the package, through
 * the staged initialisation, to the main menu and the teardown. The copy layer's state runs from 0
 * while copying, to 1 while initialising, to 2 when the menu may follow, and the tests pin the
 * frame on which each change comes. Other tests call the initialisation functions directly and
 * check what they make of the host's stored keys and online parameters. Texture limits, stage
 * flags and refill settings are globals that outlive a test, so whatever a test changes has to be
 * put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/effects/ProgressTimer.h"
#include "engine/io/ZipArchiveReader.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AudioEngine.h"
#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/TextureGlobals.h"
#include "game/data/BuffManager.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GameResCopyLayer.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SkillInfoManager.h"
#include "game/data/StoreItemInfo.h"
#include "game/data/StoryManager.h"
#include "game/data/TipsManager.h"
#include "game/frontend/MainMenuState.h"
#include "game/play/PicInfoManager.h"
#include "tests/game/FirstSceneFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LogCapture.h"
#include "ui/ModuleUI.h"

namespace {

using Corvale::GameResCopyLayer;

// Turns a local calendar time into seconds since the epoch. The tm fields count years from 1900
// and months from 0, so March 2024 becomes 124 and 2.
int64_t localSeconds(int year, int month, int day, int hour) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  // A negative value lets mktime work out whether daylight saving applies; a fixed 0 or 1 could
  // shift the result by an hour.
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

// One claim time, the local moment at which it is looked at, and the answer wanted. By the plain
// rows, 0 means less than 24 hours have passed, 1 means from 24 to under 48 hours, and 2 means the
// claim is too old, dated after now or not a full time. Rows touching the first of a month answer
// 1 whatever the hours: 13 hours from 31 January to 1 February, and eight weeks from 1 January to
// 28 February.
struct RewardCase {
  const char* claim;
  int year, month, day, hour;
  int expected;
};

TEST(RewardTimeOutTest, DayWindowsMonthsAndYears) {
  const RewardCase cases[] = {
      {"2024:03:01:10:00:00", 2024, 3, 2, 9, 0},    // 23 hours
      {"2024:03:01:10:00:00", 2024, 3, 2, 10, 1},   // 24 hours
      {"2024:03:01:10:00:00", 2024, 3, 3, 10, 2},   // 48 hours
      {"2024:01:31:23:00:00", 2024, 2, 1, 12, 1},   // today is the 1st
      {"2024:01:01:08:00:00", 2024, 2, 28, 12, 1},  // the claim was on the 1st
      {"2024:01:15:08:00:00", 2024, 2, 28, 12, 2},
      {"2023:12:31:23:00:00", 2024, 1, 1, 0, 2},    // another year
      {"2024:04:01:08:00:00", 2024, 3, 15, 12, 2},  // dated after now
      {"", 2024, 3, 15, 12, 2},
      {"2024:03:15", 2024, 3, 15, 12, 2},
  };
  for (const RewardCase& c : cases) {
    // Built anew for each row, so the claim is judged against that row's moment and not the real
    // time.
    enginetest::FixedClock clock(localSeconds(c.year, c.month, c.day, c.hour));
    EXPECT_EQ(GameResCopyLayer::rewardTimeOut(c.claim), c.expected)
        << "claim '" << c.claim << "' seen " << c.year << "-" << c.month << "-" << c.day << " " << c.hour
        << "h";
  }
}

class FirstSceneTest : public gametest::FirstSceneFixture {
 protected:
  // Relies on the layer being the scene's first child. The cast is unchecked, so pass only scenes
  // made by GameResCopyLayer::scene().
  GameResCopyLayer* layerOf(engine::Scene* scene) {
    return static_cast<GameResCopyLayer*>(scene->getChildren().at(0));
  }
};

// The two cases sit on either side of the threshold: 799 gets the small settings and 800 the full
// ones.
TEST_F(FirstSceneTest, MemoryPicksTheTextureSettings) {
  usePackage(readyArchive());
  struct Case {
    int memory, limit;
    bool retina;
    engine::PixelFormat alpha, noAlpha;
  };
  for (const Case& c : {Case{799, 4, false, engine::PixelFormat::RGBA5551, engine::PixelFormat::RGB565},
                        Case{800, 8, true, engine::PixelFormat::RGBA8888, engine::PixelFormat::RGB888}}) {
    // The low-memory case leaves 4 here, so the limit goes back to 8 before each case.
    TEXTURE_LIMITS = 8;
    host.setDeviceMemorySize(c.memory);
    GameResCopyLayer::scene();
    // No frame runs in this test, so the copy that scene() began is ended by hand before the next
    // case begins another.
    engine::FileUtils::getInstance()->getPackageReader()->endSaveInsideZipToWriteablePath();
    EXPECT_EQ(TEXTURE_LIMITS, c.limit) << c.memory;
    EXPECT_EQ(s_enableRetinaText, c.retina) << c.memory;
    EXPECT_EQ(DEFAULT_TEXTURE_16BIT_FORMAT_ALPHA, c.alpha) << c.memory;
    EXPECT_EQ(DEFAULT_TEXTURE_16BIT_FORMAT_NO_ALPHA, c.noAlpha) << c.memory;
    // The 32-bit alpha format is the same in both cases; memory moves only the 16-bit defaults.
    EXPECT_EQ(DEFAULT_TEXTURE_FORMAT_ALPHA, engine::PixelFormat::RGBA8888);
  }
  TEXTURE_LIMITS = 8;
}

// Follows the copy by its percentages. One chunk is 524,288 bytes, and 524,288 of 1,200,000 is
// 43.69 percent, two chunks are 87.38, and the third brings the last 151,424 bytes. The whole
// percent is cut, not rounded: 87.38 shows as 87.
TEST_F(FirstSceneTest, CopiesAChunkAFrameThenEndsTheCopy) {
  std::string archive(1200000, '\0');
  // The i / 1000 term matters: i * 7 alone repeats every 256 bytes, which divides the chunk size,
  // so all full chunks would be equal and a swapped or repeated one would go unnoticed.
  for (size_t i = 0; i < archive.size(); ++i) archive[i] = static_cast<char>(i * 7 + i / 1000);
  usePackage(archive);
  engine::Scene* scene = driver.start(GameResCopyLayer::scene());
  GameResCopyLayer* layer = layerOf(scene);
  EXPECT_EQ(layer->getTotalSize(), 1200000u);
  EXPECT_NEAR(layer->getProgressBar()->getPercentage(), 43.69, 0.005);
  EXPECT_EQ(layer->getPercent(), 43);
  driver.frames(1);
  EXPECT_NEAR(layer->getProgressBar()->getPercentage(), 87.38, 0.005);
  EXPECT_EQ(layer->getPercent(), 87);
  driver.frames(1);
  EXPECT_FLOAT_EQ(layer->getProgressBar()->getPercentage(), 100.0f);
  // All bytes are over, but the state is still 0: closing the copy takes a frame of its own.
  EXPECT_EQ(layer->getState(), 0);
  EXPECT_TRUE(layer->isCopying());
  driver.frames(1);
  EXPECT_EQ(layer->getState(), 1);
  EXPECT_FALSE(layer->isCopying());
  // The percentage starts again from 0 because the same bar now shows the initialisation.
  EXPECT_EQ(layer->getPercent(), 0);
  EXPECT_EQ(layer->getLabel()->getString(), "Init Game,please wait");
  EXPECT_EQ(testsupport::readFileBytes(docs.file("game.res")), archive);
  EXPECT_FALSE(testsupport::readFileBytes(docs.file("game.res.src")).empty());
}

// An entry past 16 MiB whose size a float rounds down: 200 chunks and one byte.
class LargeEntryLayer : public GameResCopyLayer {
 public:
  // With chunks of 524,288 bytes this is 104,857,601. Floats of that size are 8 apart, so as a
  // float it becomes 104,857,600 and the last byte would be lost to a check made in floats.
  static constexpr std::uint64_t kSize = 200ull * kCopyChunk + 1;
  std::uint64_t left = kSize;
  bool ended = false;

 protected:
  std::uint64_t startArchiveCopy(const std::string&) override { return kSize; }
  // Hands out 200 full chunks and then the single byte left. No data is moved; only the count
  // matters to the layer.
  int copyArchiveChunk() override {
    const int bytes = static_cast<int>(std::min<std::uint64_t>(left, kCopyChunk));
    left -= static_cast<std::uint64_t>(bytes);
    return bytes;
  }
  void endArchiveCopy() override { ended = true; }
};

// The layer is in no scene, so the test calls update itself, once per frame.
TEST_F(FirstSceneTest, ALargeArchiveIsCopiedToItsLastByte) {
  LargeEntryLayer* layer = engine::createRef<LargeEntryLayer>();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getTotalSize(), LargeEntryLayer::kSize);
  int frames = 0;
  // The cap ends the loop, and fails the frame count below, if the copy never finishes.
  while (layer->isCopying() && frames < 1000) {
    layer->update(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(layer->left, 0u);
  EXPECT_TRUE(layer->ended);
  EXPECT_EQ(frames, 202);  // 201 chunks, then the end
  EXPECT_EQ(layer->getState(), 1);
}

// Starts the game twice on one document directory. The first start copies the archive; the second
// must find it ready, skip the copy and spend its frames on the initialisation alone.
TEST_F(FirstSceneTest, AReadyCopyHandsOverOnTheTenthFrame) {
  usePackage(readyArchive());
  // The first start copies.
  {
    enginetest::LogCapture log;
    engine::Scene* first = GameResCopyLayer::scene();
    EXPECT_EQ(log.count("first scene: copying assets/game.res"), 1u);
    EXPECT_TRUE(layerOf(first)->isCopying());
    driver.start(first);
    driver.frames(3);
    EXPECT_EQ(layerOf(first)->getState(), 1);
  }
  // Puts the process back to how a new start finds it, while the copied files stay on disk. The
  // stage flags have to be cleared too, or the second start would take its stages for done.
  destroyGame();
  resetInitStageFlags();
  resetSoundStages();
  GlobalSchedule::stop();

  // A new capture, so that the copying line of the first start is not counted again.
  enginetest::LogCapture log;
  host.addMethod(testsupport::FakeHost::kGlimmerhuntII, "initAndroidApp", "()V");
  host.strings["dc2b"] = "";
  // A leftover reward value: as no recent claim is stored, the start must write 0 over it, whereas
  // a claim of the same day keeps it.
  host.ints["cre2x"] = 4;
  engine::Scene* scene = GameResCopyLayer::scene();
  GameResCopyLayer* layer = layerOf(scene);
  EXPECT_EQ(log.count("first scene: copying"), 0u);
  EXPECT_EQ(layer->getState(), 1);
  EXPECT_EQ(dailyRewardState, 3);
  EXPECT_EQ(host.ints["cre2x"], 0);
  // The director already runs the first scene, so the second one replaces it.
  driver.director()->replaceScene(scene);
  // The percentage after each of the nine frames. The last two are both 100 because the ninth
  // frame only moves the state to 2.
  const int percents[] = {5, 10, 15, 20, 30, 80, 90, 100, 100};
  for (int frame = 1; frame <= 9; ++frame) {
    driver.frames(1);
    EXPECT_EQ(layer->getPercent(), percents[frame - 1]) << "frame " << frame;
    EXPECT_EQ(driver.director()->getNextScene(), nullptr) << "frame " << frame;
  }
  EXPECT_EQ(layer->getState(), 2);
  EXPECT_TRUE(initStageFlags().game);
  EXPECT_TRUE(initStageFlags().staticUI);
  // The tenth frame hands the menu to the director as the next scene; it becomes the running scene
  // one frame later.
  driver.frames(1);
  ASSERT_NE(driver.director()->getNextScene(), nullptr);
  EXPECT_EQ(driver.director()->getNextScene()->getTag(), Corvale::MainMenuState::kSceneTag);
  EXPECT_EQ(host.callLines("initAndroidApp").size(), 1u);
  driver.frames(1);
  EXPECT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
  EXPECT_EQ(log.count("main menu: enters"), 1u);
}

// At noon the claim of 08:00 is four hours old, under the 24 hours needed, so both the state and
// the stored value stay at 4.
TEST_F(FirstSceneTest, AClaimTodayLeavesTheRewardClaimed) {
  usePackage(readyArchive());
  enginetest::FixedClock clock(localSeconds(2024, 5, 6, 12));
  host.strings["dc2b"] = "2024:05:06:08:00:00";
  host.ints["cre2x"] = 4;
  GameResCopyLayer::scene();
  EXPECT_EQ(dailyRewardState, 4);
  EXPECT_EQ(host.ints["cre2x"], 4);
}

// The package opens but lacks the archive. That costs one error line and no copy, and the layer
// goes straight to state 1, so the game still reaches its menu.
TEST_F(FirstSceneTest, AMissingArchiveEntryStillInitialises) {
  ASSERT_TRUE(testsupport::writeZipArchive(packageDir.file("package.zip"),
                                           {testsupport::ZipFixtureEntry("assets/other.txt", "x")}));
  ASSERT_TRUE(engine::FileUtils::getInstance()->setPackagePath(packageDir.file("package.zip")));
  enginetest::LogCapture log;
  engine::Scene* scene = driver.start(GameResCopyLayer::scene());
  EXPECT_EQ(log.count("assets/game.res", engine::LogLevel::Error), 1u);
  EXPECT_EQ(layerOf(scene)->getState(), 1);
  EXPECT_TRUE(testsupport::readFileBytes(docs.file("game.res")).empty());
  // Ten frames for the initialisation and the handover, and one for the director to switch scenes.
  driver.frames(11);
  EXPECT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
}

TEST_F(FirstSceneTest, EachStageWorksOnce) {
  enginetest::LogCapture log;
  initGame();
  initGame();
  // The counter rises only when the work is really done, so the second call must leave it at 1.
  EXPECT_EQ(initStageFlags().gameRuns, 1);
  // A second start of the hearts' timer logs this check's failure.
  EXPECT_NE(GlobalSchedule::m_pSchedule, nullptr);
  EXPECT_EQ(log.count("已定义"), 0u);
  initSoundStage1();
  initSoundStage1();
  EXPECT_EQ(log.count("===init sound stage 1 begin==="), 1u);
  // Called without the earlier texture stages, it still leaves flags 1 to 3 set, while flag 0
  // stays clear.
  initTextureStage4();
  EXPECT_TRUE(initStageFlags().textures[1] && initStageFlags().textures[2] && initStageFlags().textures[3]);
  EXPECT_FALSE(initStageFlags().textures[0]);
}

// What initGame makes of the online parameters and the slot-machine key.
TEST_F(FirstSceneTest, InitGameReadsTheSwitches) {
  struct Case {
    std::map<std::string, std::string> params;
    int slotMachineKey;  // "xxretsd2", -1 for none
    float fastBuyK;      // canBuyItem prices a factor at or below 0 at 1.2
    uint32_t rebornAutoNum;
    int rebornCDTime;
    bool gamblingLocked;
    int storedCountdown;  // the record's revive countdown in the store, -1 for none
    int countdown;        // the record's countdown after initGame
  };
  // FastBuyK is in hundredths: "150" gives 1.5, "-5" gives -0.05, text that is no number gives 0,
  // and no parameter gives 1.2. A RebornAutoNum of -2 falls back to 3, and a RebornAutoCD of 0 or
  // less to 300. The slot machine unlocks with a stored key of 10 but not 9. A stored countdown is
  // capped by the refill time, so 500 becomes 300 and 60 stays, and without one the countdown
  // starts full.
  const Case cases[] = {
      {{{"FastBuyK", "150"}, {"RebornAutoNum", "-2"}, {"RebornAutoCD", "120"}},
       -1,
       1.5f,
       3,
       120,
       true,
       -1,
       120},
      {{}, 10, 1.2f, 3, 300, false, 500, 300},
      {{{"FastBuyK", "abc"}, {"RebornAutoCD", "0"}}, 9, 0.0f, 3, 300, true, 60, 60},
      {{{"FastBuyK", "-5"}, {"RebornAutoCD", "-1"}, {"RebornAutoNum", "5"}},
       -1,
       -0.05f,
       5,
       300,
       true,
       -1,
       300},
  };
  const engine::Size design = phoneSize;
  host.addAnalytics();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "FastBuyK case " << c.fastBuyK);
    host.onlineParams = c.params;
    host.onlineParams["extraTimeAfterVideo"] = "-5";
    host.onlineParams["SPShowAtPauseUI"] = "1";
    host.onlineParams["YoukuVideoURL"] = "http://trailer";
    host.onlineParams["VSwinFindObjNum"] = "12";
    // The host's store lives through all the cases, so a key from the case before has to go before
    // this one sets its own or goes without.
    host.ints.erase("xxretsd2");
    if (c.slotMachineKey >= 0) host.ints["xxretsd2"] = c.slotMachineKey;
    host.ints.erase("x32le721t02me");
    if (c.storedCountdown >= 0) host.ints["x32le721t02me"] = c.storedCountdown;
    // The record exists before initGame, as the first scene makes it.
    Corvale::MissionManager::init();
    Corvale::GameRecord::create();
    // Starts locked, so an unlocked result can only come from initGame.
    Corvale::s_isLockGambling = true;
    // A size of its own, so that the rectangles below must follow phoneSize: the card, 200 wide
    // from x 184, has its middle at 284, half of 568.
    phoneSize = engine::Size(568, 320);
    enginetest::LogCapture log;
    initGame();
    EXPECT_EQ(Corvale::extraTimeAfterVideo, 10) << "a video never takes time away";
    EXPECT_EQ(log.count("extraTimeAfterVideo"), 1u);
    EXPECT_FLOAT_EQ(Corvale::FAST_BUY_COIN_K, c.fastBuyK);
    EXPECT_EQ(Corvale::rebornAutoNum, c.rebornAutoNum);
    EXPECT_EQ(Corvale::rebornCDTime, c.rebornCDTime);
    EXPECT_EQ(Corvale::s_isLockGambling, c.gamblingLocked);
    EXPECT_EQ(Corvale::PlayerRecord::getInstance().rebornCountdown, c.countdown);
    EXPECT_TRUE(Corvale::SPShowAtPauseUI);
    // This switch and VSlevelUpK are not among the parameters, so they show the defaults.
    EXPECT_FALSE(Corvale::SPShowAtEndFrame);
    EXPECT_EQ(Corvale::YoukuVideoURL, "http://trailer");
    EXPECT_EQ(Corvale::VSwinFindObjNum, 12);
    EXPECT_EQ(Corvale::VSlevelUpK, 50);
    const engine::Rect card = Corvale::CARD_RECT;
    EXPECT_EQ(std::vector<float>({card.origin.x, card.origin.y, card.size.width, card.size.height}),
              std::vector<float>({184, 105, 200, 160}));
    EXPECT_EQ(Corvale::FOREST_CLOUD_POS.y, 280.0f);
    phoneSize = design;
    // Every case needs a full teardown: with the stage flags still set, the next initGame would do
    // nothing and its parameters would go unread.
    destroyGame();
    GlobalSchedule::stop();
    Corvale::SocialGameEngine::destroy();
    resetInitStageFlags();
    resetSoundStages();
  }
  // These globals outlive the fixture, so later tests need the defaults back.
  Corvale::FAST_BUY_COIN_K = 1.2f;
  Corvale::setRebornRefill(3, 300);
  Corvale::s_isLockGambling = true;
  Corvale::YoukuVideoURL.clear();
  Corvale::SPShowAtPauseUI = false;
  Corvale::VSwinFindObjNum = 15;
}

// A fresh start makes every manager of the teardown list; destroyGame ends
// them all and leaves the record saved.
TEST_F(FirstSceneTest, AFreshStartMakesEveryManagerAndTheTeardownEndsThem) {
  usePackage(readyArchive());
  host.addAnalytics();
  host.onlineParams["RebornAutoCD"] = "120";
  driver.start(GameResCopyLayer::scene());
  driver.frames(30);
  ASSERT_EQ(driver.director()->getRunningScene()->getTag(), Corvale::MainMenuState::kSceneTag);
  ASSERT_TRUE(Corvale::PlayerRecord::isAvalible());
  EXPECT_EQ(Corvale::PlayerRecord::getInstance().rebornCountdown, 120) << "no stored countdown";
  // Looks at the pointers without making anything, so it can be asked again after the teardown.
  // The number 15 in both checks is the length of this list and has to change with it.
  const auto managers = [] {
    return std::vector<bool>{Corvale::AudioEngine::getSingletonPtr() != nullptr,
                             Corvale::GameRecord::getSingletonPtr() != nullptr,
                             Corvale::MissionManager::getSingletonPtr() != nullptr,
                             Corvale::LocaleManager::getSingletonPtr() != nullptr,
                             Corvale::SkillInfoManager::getSingletonPtr() != nullptr,
                             Corvale::PackTextureInfoManager::getSingletonPtr() != nullptr,
                             Corvale::LevelInfoManager::getSingletonPtr() != nullptr,
                             Corvale::GuideManager::getSingletonPtr() != nullptr,
                             Corvale::StoryManager::getSingletonPtr() != nullptr,
                             Corvale::LevelTalkInfoManager::getSingletonPtr() != nullptr,
                             Corvale::PicInfoManager::getSingletonPtr() != nullptr,
                             Corvale::BuffManager::getSingletonPtr() != nullptr,
                             Corvale::GameAcitivityManager::getSingletonPtr() != nullptr,
                             Corvale::TipsManager::getSingletonPtr() != nullptr,
                             Corvale::ModuleUI::getDarkFrame() != nullptr};
  };
  EXPECT_EQ(managers(), std::vector<bool>(15, true));
  EXPECT_NE(GlobalSchedule::m_pSchedule, nullptr);
  EXPECT_FALSE(Corvale::StoreItemInfo::s_itemInfoArray.empty());
  // Removes the saved record, so that a file found after destroyGame can only be the one the
  // teardown wrote.
  std::remove(docs.file("player.rd").c_str());
  // The fixture calls destroyGame again after the test, so a second call with the managers gone
  // has to be harmless.
  destroyGame();
  EXPECT_EQ(managers(), std::vector<bool>(15, false));
  EXPECT_FALSE(testsupport::readFileBytes(docs.file("player.rd")).empty()) << "the teardown saves the record";
  // The lifetime objects stay for the delegate's destructor.
  EXPECT_NE(Corvale::EntityInfoManager::getSingletonPtr(), nullptr);
  // The hearts' timer outlives destroyGame; the fixture stops it separately.
  EXPECT_NE(GlobalSchedule::m_pSchedule, nullptr);
}

}  // namespace
