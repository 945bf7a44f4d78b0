/*
 * Checks the named settings that a host passes in: how pairs are stored and how their form is
 * judged. The settings are static, so a setSettings call adds to what earlier calls stored, and
 * the fixture clears them after each test. A value of the wrong form is reported by its name,
 * stays usable, and must not appear in the log itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/GameSettings.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameSettings;

// Test values only; the real ones come from the host.
const std::string kPassword = "0123456789abcdef0123456789abcdef";
const std::string kAppKey = "0123456789abcdef01234567";

class GameSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { GameSettings::clearSettings(); }
};

TEST_F(GameSettingsTest, PairsAreKeptAndALaterPairWins) {
  EXPECT_FALSE(GameSettings::hasSetting(GameSettings::kArchivePassword));
  EXPECT_EQ(GameSettings::getArchivePassword(), "");
  GameSettings::setSettings({{"archivePassword", "first"}, {"analyticsAppKey", kAppKey}});
  GameSettings::setSettings({{"archivePassword", kPassword}});
  EXPECT_EQ(GameSettings::getArchivePassword(), kPassword);
  EXPECT_EQ(GameSettings::getAnalyticsAppKey(), kAppKey);
}

TEST_F(GameSettingsTest, ASettingWithoutItsFormWarnsByNameOnlyAndIsUsedAsGiven) {
  struct Case {
    std::string password, appKey;
    std::size_t warnings;
  } cases[] = {
      {kPassword, kAppKey, 0},
      {kPassword, "", 0},  // no analytics on the desktop
      {"0123456789ABCDEF0123456789ABCDEF", kAppKey, 1},
      {"", "short-secret-key", 2},
  };
  for (const Case& c : cases) {
    GameSettings::setSettings({{"archivePassword", c.password}, {"analyticsAppKey", c.appKey}});
    // Opened after setSettings, so the counted lines come from warnAboutSettingForms alone.
    enginetest::LogCapture log(engine::LogLevel::Info);
    EXPECT_EQ(GameSettings::warnAboutSettingForms(), static_cast<int>(c.warnings));
    EXPECT_EQ(log.size(), c.warnings);
    for (const std::string& line : log.texts()) {
      EXPECT_TRUE(line.find("archivePassword") != std::string::npos ||
                  line.find("analyticsAppKey") != std::string::npos)
          << line;
      // find("") returns 0 in any string, so an empty value would look like a leaked one.
      if (!c.password.empty()) {
        EXPECT_EQ(line.find(c.password), std::string::npos) << "no secret in " << line;
      }
      if (!c.appKey.empty()) {
        EXPECT_EQ(line.find(c.appKey), std::string::npos) << "no secret in " << line;
      }
    }
    EXPECT_EQ(GameSettings::getArchivePassword(), c.password);
  }
}

TEST_F(GameSettingsTest, TheBackendsIdAndKeyAreEmptyOr48LowerCaseLettersAndDigits) {
  // 26 letters, 10 digits and 12 more letters make 48; substr(1) below leaves 47 and loses the
  // form.
  const std::string token = "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijkl";
  struct Case {
    std::string value;
    bool hasForm;
  } cases[] = {{"", true},
               {token, true},
               {token.substr(1), false},
               {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKL", false}};
  for (const Case& c : cases) {
    for (const char* name : {GameSettings::kBackendAppId, GameSettings::kBackendAppKey}) {
      EXPECT_EQ(GameSettings::hasSettingForm(name, c.value), c.hasForm) << name << " '" << c.value << "'";
    }
  }
  // The password has its form, and the names not set count as empty, which is allowed for them, so
  // the backend key gives the one warning.
  GameSettings::setSettings({{"archivePassword", kPassword}, {"backendAppKey", "secret-of-the-wrong-form"}});
  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(GameSettings::warnAboutSettingForms(), 1);
  // texts()[0] below needs the line to exist, so a wrong count ends the test here.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log.texts()[0].find("backendAppKey"), std::string::npos);
  EXPECT_EQ(log.texts()[0].find("secret-of"), std::string::npos);
}

}  // namespace
