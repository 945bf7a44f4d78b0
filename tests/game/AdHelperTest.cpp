/*
 * Checks when ads and prompts are shown, driven by the player's record, the clock and online
 * parameters. A fake host supplies the parameters, stores the day numbers and logs the showAds
 * calls, so the tests count those log lines to see whether an ad came up. Result ads follow a
 * count of results, pause ads a level, and the prompts the days since they were last shown.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "game/data/AdHelper.h"
#include "game/data/PlayerRecord.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FixedClock.h"

namespace {

using Corvale::AdHelper;
using testsupport::FakeHost;

// Noon of a day of the year (0 is 1 January), local time.
int64_t dayOfYear(int year, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  // mktime carries days past the month's end over: day 100 is 101 January, which becomes 11 April
  // in 2025.
  t.tm_mday = day + 1;
  t.tm_hour = 12;
  // Lets mktime find out whether summer time applies on that day.
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

class AdHelperTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    host.addAnalytics();
    host.addMethod(FakeHost::kGameHelper, "showAds", "(I)Z", true);
  }
  size_t ads() const { return host.callLines("showAds").size(); }
  // The results after which an ad showed, of `results` in a row.
  std::vector<int> adResults(int results) {
    std::vector<int> shown;
    for (int i = 1; i <= results; ++i) {
      const size_t before = ads();
      AdHelper::checkEndShowAds();
      if (ads() > before) shown.push_back(i);
    }
    return shown;
  }
};

TEST_F(AdHelperTest, TheResultAdCadenceFallsWithTheLevel) {
  // Ten minus the level, but not below 2.
  const int expected[] = {9, 8, 7, 6, 5, 4, 3, 2, 2, 2, 2};
  for (int level = 1; level <= 11; ++level)
    EXPECT_EQ(AdHelper::resultAdCadence(level), expected[level - 1]) << level;

  record().level = 5;
  host.onlineParams["SPShowAtEndFrame"] = "1";
  // Level 5 has a cadence of 5, so an ad follows each fifth result.
  EXPECT_EQ(adResults(15), (std::vector<int>{5, 10, 15}));
  EXPECT_EQ(host.callLines("showAds")[0], "showAds(0)");

  host.onlineParams["SPShowAtEndFrame"] = "0";
  EXPECT_TRUE(adResults(10).empty());
  // 15 results from the first run and 10 from this one.
  EXPECT_EQ(record().adResultCount, 25) << "results are counted with the ads off";
}

TEST_F(AdHelperTest, NoOnlineValueGivesACadenceBelowOne) {
  // Values at the ends of the int range and a negative minimum: the cadence must stay within 1 to
  // 10000, whatever a plain subtraction of the level would give.
  struct Case {
    const char* maxShow;
    const char* minShow;
  } cases[] = {{"0", "0"}, {"2147483647", "2"}, {"-2147483648", "2147483647"}, {"5", "-7"}, {"10", "0"}};
  record();
  for (const Case& c : cases) {
    host.onlineParams["SPMaxShow"] = c.maxShow;
    host.onlineParams["SPMinShow"] = c.minShow;
    for (int level : {1, 9, 10, 50, 1000000}) {
      const int k = AdHelper::resultAdCadence(level);
      EXPECT_GE(k, 1) << c.maxShow << " " << c.minShow << " level " << level;
      EXPECT_LE(k, 10000);
    }
  }
  host.onlineParams["SPShowAtEndFrame"] = "1";
  host.onlineParams["SPMaxShow"] = "0";
  host.onlineParams["SPMinShow"] = "0";
  record().level = 20;
  EXPECT_EQ(adResults(3), (std::vector<int>{1, 2, 3})) << "k is 1";
}

TEST_F(AdHelperTest, PauseAdsFromThePauseLevelOn) {
  host.onlineParams["SPShowAtPauseUI"] = "1";
  host.onlineParams["SPPauseLevel"] = "4";
  record().level = 3;
  AdHelper::checkPauseShowAds();
  EXPECT_EQ(ads(), 0u);
  record().level = 4;
  AdHelper::checkPauseShowAds();
  EXPECT_EQ(ads(), 1u);
  host.onlineParams["SPShowAtPauseUI"] = "0";
  AdHelper::checkPauseShowAds();
  EXPECT_EQ(ads(), 1u);
}

TEST_F(AdHelperTest, PromptsShowOncePerSoManyDays) {
  struct Step {
    int year, day;
    bool allowed;
  };
  // The day number starts again each year, so a day below the stored one must not block the
  // prompt: 0 after 364 is allowed.
  struct Case {
    const char* name;
    bool (*prompt)();
    const char* key;
    const char* deltaParam;
    std::vector<Step> steps;
  } cases[] = {
      {"rate, delta 2",
       AdHelper::shouldShowRate,
       "lrt8ks9dy",
       "RateDeltaDay",
       {{2025, 100, true}, {2025, 101, false}, {2025, 102, true}}},
      {"share across a new year",
       AdHelper::shouldShowWinShare,
       "zcrc2gj31ro",
       "ShareDeltaDay",
       {{2025, 364, true}, {2026, 0, true}}},
      {"rate never stored",
       AdHelper::shouldShowRate,
       "lrt8ks9dy",
       "RateDeltaDay",
       {{2025, 0, false}, {2025, 2, true}}},
      {"recharge, delta 7",
       AdHelper::shouldShowRechargeBanner,
       "LastRechargeDay",
       "RechargeDeltaDay",
       {{2025, 10, true}, {2025, 16, false}, {2025, 17, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with no stored day.
    host.ints.clear();
    host.onlineParams[c.deltaParam] = c.deltaParam == std::string("RechargeDeltaDay") ? "7" : "2";
    for (const Step& s : c.steps) {
      enginetest::FixedClock clock(dayOfYear(s.year, s.day));
      // A key not yet stored reads as 0, so the row "rate never stored" is refused on day 0 (0 - 0
      // is below 2) and allowed on day 2.
      const int before = host.ints[c.key];
      EXPECT_EQ(c.prompt(), s.allowed) << "day " << s.day;
      // A shown prompt stores its day; a refused one must leave the old day, or frequent checks
      // would keep pushing the next prompt away.
      EXPECT_EQ(host.ints[c.key], s.allowed ? s.day : before);
    }
  }
}

TEST_F(AdHelperTest, FailShareNeedsNoHeartsAndFewerThan500Coins) {
  struct Case {
    uint32_t hearts, coins;
    bool expected;
  } cases[] = {{1, 0, false}, {0, 500, false}, {0, 499, true}};
  for (const Case& c : cases) {
    record().rebornNum = c.hearts;
    record().coins = c.coins;
    EXPECT_EQ(AdHelper::shouldShowFailShare(), c.expected) << c.hearts << " hearts, " << c.coins << " coins";
  }
  EXPECT_FALSE(AdHelper::isHasCharged());
  host.strings["HasCharged"] = "1";
  EXPECT_TRUE(AdHelper::isHasCharged());
}

}  // namespace
