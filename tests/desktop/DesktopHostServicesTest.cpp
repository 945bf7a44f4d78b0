/*
 * Exercises the desktop's host services through the game's own calls. A fixture places a native
 * backend behind the global HostMethods and installs the desktop services over a scratch
 * directory; the tests then call game functions and read back return values, log lines, files and
 * the player record. The store fixture adds the game's managers and a frame driver, because those
 * answers arrive on later frames. Backend, managers and settings outlive a single test, so each
 * fixture undoes what it set up. The settings test uses neither fixture and works on a settings
 * file and environment variables alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/DesktopDeviceServices.h"
#include "desktop/DesktopHostServices.h"
#include "desktop/DesktopOnlineParams.h"
#include "desktop/DesktopSettings.h"
#include "engine/base/Settings.h"
#include "engine/host/HostMethods.h"
#include "engine/host/NativeHostBackend.h"
#include "engine/io/FileUtils.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "framework/HostMethodNames.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/OneOffRewards.h"
#include "game/data/PlayerRecord.h"
#include "platform/AnalyticsKit.h"
#include "platform/HostBridge.h"
#include "platform/SocialGameEngine.h"
#include "tests/support/EnvironmentVariable.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/ModuleUI.h"

namespace {

using Corvale::AnalyticsKit;
using testsupport::ScratchDirectory;
using testsupport::writeFileBytes;

// The desktop's services over a scratch document directory, as the backend.
class DesktopHostServicesTest : public ::testing::Test {
 protected:
  // Called by each test rather than from a base SetUp, so that a test can write files into the
  // directory first. A repeated call replaces the backend and builds the services again over the
  // same directory, which stands for a restart.
  void install() {
    m_backend = std::make_shared<engine::NativeHostBackend>();
    engine::HostMethods::setBackend(m_backend);
    desktop::DesktopHostServices::install(*m_backend, dir.path());
  }
  // The backend is global, so it is withdrawn here, while the scratch directory still exists;
  // members are destroyed only after TearDown.
  void TearDown() override { engine::HostMethods::setBackend(nullptr); }

  // Declared before m_backend, so it is destroyed after the fixture's reference to the backend.
  ScratchDirectory dir;
  std::shared_ptr<engine::NativeHostBackend> m_backend;
};

TEST_F(DesktopHostServicesTest, DeviceFacts) {
  install();
  enginetest::LogCapture log(engine::LogLevel::Info);
  const std::string id = Corvale::getDeviceId();
  EXPECT_TRUE(desktop::DesktopDeviceServices::isDeviceId(id)) << id;
  EXPECT_EQ(Corvale::getDeviceId(), id);
  install();  // a second start over the same directory
  EXPECT_EQ(Corvale::getDeviceId(), id);
  // Searches for the id instead of comparing the whole file, which leaves room for other bytes
  // such as a line end.
  EXPECT_NE(testsupport::readFileBytes(dir.file("device-id")).find(id), std::string::npos);
  EXPECT_GT(Corvale::getDeviceMemorySize(), 0);

  Corvale::showAndroidToast("名字 saved");
  Corvale::callHostVoid(Corvale::HostMethod::kInitAndroidApp);
  EXPECT_EQ(log.count("toast: 名字 saved"), 1u);
  EXPECT_EQ(log.count("host: game initialised"), 1u);
}

TEST_F(DesktopHostServicesTest, AnotherDirectoryOrABadIdFileGivesANewId) {
  install();
  const std::string first = Corvale::getDeviceId();
  ScratchDirectory other;
  desktop::DesktopDeviceServices elsewhere(other.path());
  EXPECT_NE(elsewhere.getDeviceId(), first);
  // The prefix alone does not make an id: this text has to be passed over and a well-formed id
  // given in its place.
  writeFileBytes(other.file("device-id"), "desktop-XYZ\n");
  desktop::DesktopDeviceServices fresh(other.path());
  EXPECT_TRUE(desktop::DesktopDeviceServices::isDeviceId(fresh.getDeviceId()));

  // A file above 1 MiB is not read whole.
  writeFileBytes(other.file("device-id"), first + std::string(1024 * 1024, '\n'));
  enginetest::LogCapture log(engine::LogLevel::Info);
  desktop::DesktopDeviceServices large(other.path());
  // The file begins with a good id, so getting that id back would mean the size limit was ignored.
  // The 1,048,576 newlines plus the id put the file just over 1 MiB.
  EXPECT_NE(large.getDeviceId(), first);
  EXPECT_EQ(log.count("larger than 1 MiB"), 1u);
}

TEST_F(DesktopHostServicesTest, OnlineParametersFile) {
  // Well-formed JSON that would give 150 if it were parsed, so the 120 expected below can only
  // come from the size limit.
  const std::string large =
      "{\"FastBuyK\": \"150\", \"StoreShareText\": \"" + std::string(1024 * 1024, 'x') + "\"}";
  struct Case {
    const char* name;
    const char* file;  // null: no file
    // 120 is the value when the file supplies none. Text is read up to its first non-digit, so
    // "150abc" gives 150.
    int fastBuyK;
    const char* storeShareText;
    // The sum of the two is compared with the number of log lines. The last case expects 3: a
    // boolean, an unknown key and an array, one warning for each.
    std::size_t errors, warnings;
  } cases[] = {
      {"no file", nullptr, 120, "", 0, 0},
      {"strings and numbers", "{\"FastBuyK\": \"150abc\", \"StoreShareText\": \"Play 名字\"}", 150,
       "Play 名字", 0, 0},
      {"a number is its decimal text", "{\"FastBuyK\": 95}", 95, "", 0, 0},
      {"malformed", "{\"FastBuyK\": \"150\"", 120, "", 1, 0},
      {"not an object", "\"FastBuyK\"", 120, "", 1, 0},
      {"above 1 MiB", large.c_str(), 120, "", 1, 0},
      {"other types and unknown keys", "{\"FastBuyK\": true, \"NoSuchKey\": \"1\", \"StoreShareText\": [1]}",
       120, "", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, so the previous file is removed; a null file then means no
    // file wherever the case stands in the list.
    std::remove(dir.file("online.json").c_str());
    if (c.file) writeFileBytes(dir.file("online.json"), c.file);
    enginetest::LogCapture log(engine::LogLevel::Info);
    // Built on its own so that the count covers a single read. install() reads the file again, so
    // it has to come after the count.
    desktop::DesktopOnlineParams params(dir.path());
    EXPECT_EQ(log.count("online parameters"), c.errors + c.warnings);
    install();
    EXPECT_EQ(AnalyticsKit::getConfigInt(Corvale::OnlineParams::kFastBuyK), c.fastBuyK);
    EXPECT_EQ(AnalyticsKit::getConfigString(Corvale::OnlineParams::kStoreShareText), c.storeShareText);
  }
}

TEST_F(DesktopHostServicesTest, AnalyticsCallsBecomeLogLines) {
  install();
  enginetest::LogCapture log(engine::LogLevel::Info);
  AnalyticsKit::logEventAttribs("win_story", {{"LevelId", "3"}});
  AnalyticsKit::logEventAndLabel("Buy_item_eye", "store", 2);
  AnalyticsKit::failLevel("bigLevel1,smallLevel2,divLevel-1");
  // Compares the whole list, so order and extra lines matter. The attribute call gives two lines,
  // the parameter before its event, and failLevel gives the game's own line before the host's.
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"analytics: addParam LevelId 3", "analytics: logParam win_story",
                                      "analytics: logEventWithLabelAndAcc Buy_item_eye store 2",
                                      "failLevel:bigLevel1,smallLevel2,divLevel-1",
                                      "analytics: failLevel bigLevel1,smallLevel2,divLevel-1"}));
}

// The store, share, login and video answers, through the game's callbacks.
class DesktopStoreServicesTest : public DesktopHostServicesTest {
 protected:
  // The writable path and the backend come before the managers, so that these start on the scratch
  // directory and the desktop services. TotalChargeNum is a global and would carry over from an
  // earlier test.
  void SetUp() override {
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    install();
    Corvale::MissionManager::init();
    Corvale::GameRecord::create();
    Corvale::TotalChargeNum = 0;
    driver.start();
  }
  // Takes the managers down in the reverse of their creation and withdraws the backend last, so it
  // is still in place while they are destroyed. The video setting is removed because Settings is
  // shared by the whole process.
  void TearDown() override {
    // The top-up gift and the bind reward open panels.
    Corvale::ModuleUI::destroy();
    Corvale::GameRecord::destroy();
    Corvale::MissionManager::destroy();
    engine::Settings::getInstance().remove("desktopVideoFails");
    engine::FileUtils::getInstance()->setWritablePath("");
    DesktopHostServicesTest::TearDown();
  }
  Corvale::PlayerRecord& record() { return Corvale::PlayerRecord::getInstance(); }
  enginetest::FrameDriver driver;
};

TEST_F(DesktopStoreServicesTest, PurchasesSharesAndLoginsAnswerOnTheNextFrame) {
  const uint32_t start = record().coins;
  Corvale::buyCoin(2);
  Corvale::snsSendWeibo("Hi", "all", nullptr, 1);
  Corvale::loginWithWeiBo();
  // None of the three requests may answer inside its own call; all are still pending here, and the
  // single frame below delivers them together.
  EXPECT_EQ(record().coins, start);
  driver.frames(1);
  // Pack 2, the first share of kind 1 and the bind reward, which pays its coins at once.
  EXPECT_EQ(record().coins, start + 5000 + 50 + 5000);
  EXPECT_EQ(Corvale::getConfigString("HasCharged"), "1");
  EXPECT_EQ(Corvale::getConfigInt("MaxChargeNum"), 12);
  EXPECT_EQ(record().socialToken, "desktop-token");
  EXPECT_EQ(record().socialUid, "desktop-user");
  EXPECT_EQ(record().socialType, "weibo");
  EXPECT_EQ(Corvale::getConfigInt("hz2sbi32wb"), 1);
  Corvale::SocialGameEngine* social = Corvale::SocialGameEngine::create();
  EXPECT_FALSE(social->showFullScreenAds(0));
  enginetest::LogCapture log;
  social->gotoURL("https://example.invalid");
  Corvale::showExitAlert();
  Corvale::SocialGameEngine::destroy();
  EXPECT_TRUE(log.contains("desktop host: serviceGotoURL"));
  EXPECT_TRUE(log.contains("desktop host: showExitAlert"));
}

TEST_F(DesktopStoreServicesTest, AVideoEndsSixtyFramesLater) {
  for (const bool fails : {false, true}) {
    engine::Settings::getInstance().set("desktopVideoFails", fails ? "1" : "0");
    enginetest::LogCapture log;
    Corvale::playAndroidVideo(10);
    driver.frames(59);
    // This text is the common beginning of both callback names, so one check rules out an early
    // success and an early failure. The next frame, the sixtieth, must bring the answer.
    EXPECT_FALSE(log.contains("NativeInfo_onPlayVideo"));
    driver.frames(1);
    EXPECT_TRUE(log.contains(fails ? "NativeInfo_onPlayVideoFail" : "NativeInfo_onPlayVideoOK"));
  }
}

TEST(DesktopSettingsTest, TheEnvironmentOverridesTheSettingsFile) {
  ScratchDirectory dir;
  // Test values only.
  writeFileBytes(dir.file("settings.json"),
                 "{\"archivePassword\": \"00000000000000000000000000000000\", \"other\": 5, "
                 "\"backendHost\": \"backend.test\", \"backendAppKey\": \"filekey\"}");
  const testsupport::EnvironmentVariable password("GH2_ARCHIVE_PASSWORD"), appKey("GH2_ANALYTICS_APP_KEY");
  const testsupport::EnvironmentVariable backendHost("GH2_BACKEND_HOST"), backendId("GH2_BACKEND_APP_ID"),
      backendKey("GH2_BACKEND_APP_KEY");
  // The variables cover three states: unset leaves the file's value, set replaces it, and set but
  // empty still counts as set. So backendHost comes from the file, backendAppId from the
  // environment, and backendAppKey ends up empty despite "filekey".
  password.unset();
  appKey.set("111111111111111111111111");
  backendHost.unset();
  backendId.set("envid");
  backendKey.set("");
  enginetest::LogCapture log(engine::LogLevel::Info);
  Corvale::GameSettings::setSettings(desktop::readDesktopSettings(dir.file("settings.json")));
  EXPECT_EQ(Corvale::GameSettings::getArchivePassword(), "00000000000000000000000000000000");
  EXPECT_EQ(Corvale::GameSettings::getAnalyticsAppKey(), "111111111111111111111111");
  EXPECT_EQ(Corvale::GameSettings::getSetting("backendHost"), "backend.test");
  EXPECT_EQ(Corvale::GameSettings::getSetting("backendAppId"), "envid");
  EXPECT_EQ(Corvale::GameSettings::getSetting("backendAppKey"), "") << "an empty variable overrides the file";
  // A key the reader does not know is reported once.
  EXPECT_EQ(log.count("other"), 1u);

  password.set("22222222222222222222222222222222");
  Corvale::GameSettings::setSettings(desktop::readDesktopSettings(dir.file("settings.json")));
  EXPECT_EQ(Corvale::GameSettings::getArchivePassword(), "22222222222222222222222222222222");
  // The remaining variables must go too: any one left set would give the next read an entry even
  // without a file.
  password.unset();
  appKey.unset();
  backendId.unset();
  backendKey.unset();

  log.clear();
  EXPECT_TRUE(desktop::readDesktopSettings(dir.file("none.json")).empty());
  EXPECT_EQ(log.count("none.json"), 1u);
  for (const std::string& line : log.texts()) EXPECT_EQ(line.find("0000000"), std::string::npos);
  // GameSettings is global, so it is emptied for later tests. backendAppId was still set by the
  // second read, which makes it a fair probe.
  Corvale::GameSettings::clearSettings();
  EXPECT_FALSE(Corvale::GameSettings::hasSetting("backendAppId"));
}

}  // namespace
