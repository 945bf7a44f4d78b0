/*
 * Runs the timed activity manager against a fake host and a fixed clock set to noon on 10 May
 * 2024. A test first puts an activity into the host's online parameters, then lets the manager
 * fetch it, and after that reports games or values until the last threshold is passed and a reward
 * is pending. Restarting destroys and recreates the manager, so whatever survives must have gone
 * through the fake host's stored strings and ints. The three bonus switches are globals outside
 * the manager, which is why the fixture resets them itself.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "game/data/GameAcitivityManager.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameAcitivity;
using Corvale::GameAcitivityManager;
using testsupport::FakeHost;

// Takes calendar values as people write them and converts them to what std::tm wants: years since
// 1900 and months from 0, so May 2024 becomes 124 and 4. The result is in the machine's own time
// zone.
int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // A negative value makes mktime work out whether daylight saving applies on that date; 0 would
  // shift summer dates by an hour in zones that have it.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// A host with an online activity, a fixed date and a manager that lives as
// long as the fixture.
class TimedActivityTest : public ::testing::Test {
 protected:
  TimedActivityTest() : m_clock(localTime(2024, 5, 10)) { m_host.addAnalytics(); }
  // The body runs before the members are destroyed, so the manager goes away while the fake host
  // and the fixed clock still exist.
  ~TimedActivityTest() override {
    GameAcitivityManager::destroy();
    Corvale::s_doubleCoin = Corvale::s_doubleExp = Corvale::s_noCostRestart = false;
  }

  // Fills the host's parameters only; the manager sees them at its next fetch. The default span, 1
  // May to 1 June, contains the fixed date, so such an activity is running.
  void offer(const std::string& type, const std::string& start = "2024:05:01:00:00",
             const std::string& end = "2024:06:01:00:00", const std::string& reward = "coin_100+End") {
    m_host.onlineParams["AcitivityStartDay2"] = start;
    m_host.onlineParams["AcitivityEndDay2"] = end;
    m_host.onlineParams["AcitivityTitle"] = "Title";
    m_host.onlineParams["AcitivityDescription"] = "Description";
    m_host.onlineParams["AcitivityType"] = type;
    m_host.onlineParams["AcitivityReward"] = reward;
  }
  // Reads whatever the last offer() left in the host, so offer() has to come first.
  GameAcitivityManager& fetched() {
    GameAcitivityManager* manager = GameAcitivityManager::init();
    manager->getAcitivityFromNet();
    return *manager;
  }
  // A new run: the state goes through the store.
  void restart() {
    GameAcitivityManager::destroy();
    GameAcitivityManager::init();
  }

  FakeHost m_host;
  enginetest::FixedClock m_clock;
};

// The part before the first underscore is the type and the parts after it are the thresholds. A
// part that is not a number counts as 0, and one too large for an int is held at 2147483647. A
// text without any underscore gives type 0 and a single threshold 0, while an empty text gives no
// threshold at all.
TEST(GameAcitivityTest, TypeTextsGiveTypeAndThresholds) {
  struct Case {
    const char* text;
    int type;
    std::vector<int> thresholds;
  } cases[] = {
      {"12_5_10", 12, {5, 10}},
      {"8", 0, {0}},
      {"", 0, {}},
      {"3_x_2", 3, {0, 2}},
      {"12_", 12, {0}},
      {"x_4", 0, {4}},
      {"5_99999999999", 5, {2147483647}},
  };
  for (const Case& c : cases) {
    GameAcitivity activity;
    activity.m_type = 9;  // no type is left over
    activity.parseParamFromNet(c.text);
    EXPECT_EQ(activity.m_type, c.type) << c.text;
    EXPECT_EQ(activity.m_thresholds, c.thresholds) << c.text;
  }
  // With no threshold there is nothing to pass, so a report of 100 does not finish the activity
  // even though its type 0 matches. The id still forms: the two day texts followed by three zeros.
  GameAcitivity none;
  none.m_startDay = "a";
  none.m_endDay = "b";
  none.parseParamFromNet("");
  EXPECT_EQ(none.parseID(), "ab000");
  EXPECT_FALSE(none.finish(0, 100));
}

// Type 12 counts calls, not the reported value, which is 0 here. Game 5 passes the first threshold
// but still answers false because 10 is left; game 10 passes the last one and answers true. Game
// 11 answers false again, so one activity reports its finish once.
TEST_F(TimedActivityTest, GamesPassTheThresholdsOneByOne) {
  offer("12_5_10");
  GameAcitivityManager& manager = fetched();
  EXPECT_EQ(manager.getCurrentActivityType(), 12);
  for (int game = 1; game <= 9; ++game) EXPECT_FALSE(manager.isFinishActivity(12, 0)) << game;
  EXPECT_FALSE(manager.isGetReward());
  EXPECT_TRUE(manager.isFinishActivity(12, 0));
  EXPECT_TRUE(manager.isGetReward());
  EXPECT_EQ(m_host.ints["AcitivityGameCount"], 10);
  EXPECT_FALSE(manager.isFinishActivity(12, 0));
}

// The first report of 50 is above both 5 and 10 but takes away just the 5, so the answer is false.
// The second takes away the 10, the list is empty and the answer is true.
TEST_F(TimedActivityTest, AReportPassingTwoThresholdsRemovesOnlyTheFirst) {
  offer("4_5_10");
  GameAcitivityManager& manager = fetched();
  EXPECT_FALSE(manager.isFinishActivity(4, 50));
  EXPECT_FALSE(manager.isFinishActivity(5, 50));  // another type counts nothing
  EXPECT_TRUE(manager.isFinishActivity(4, 50));
}

// The clock stands at 00:00 and the start text says 23:59 of the same day, yet the activity
// already runs: the hour and minute of the start do not count.
TEST_F(TimedActivityTest, TheStartDayCountsFromMidnight) {
  m_clock.set(localTime(2024, 5, 1, 0, 0));
  offer("11_1", "2024:05:01:23:59", "2024:05:02:00:00");
  EXPECT_TRUE(fetched().isFinishActivity(11, 0));
}

TEST_F(TimedActivityTest, ActivitiesOutsideTheirDaysAreNotTaken) {
  struct Case {
    const char* start;
    const char* end;
    const char* log;
  } cases[] = {
      {"2024:13:xx", "2024:06:01:00:00", "do not parse"},
      {"2024:05:01:00:00", "2024:05:10:00:00", ""},  // ends today
      {"2024:05:11:00:00", "2024:06:01:00:00", ""},  // starts tomorrow
  };
  for (const Case& c : cases) {
    offer("11_1", c.start, c.end);
    enginetest::LogCapture log;
    EXPECT_FALSE(fetched().isFinishActivity(11, 0)) << c.start;
    // An empty log text means that the case makes no demand on the log.
    if (*c.log) {
      EXPECT_TRUE(log.contains(c.log)) << c.start;
    }
    // The manager goes before the store is cleared, so nothing it writes on its way out can reach
    // the next case.
    GameAcitivityManager::destroy();
    m_host.strings.clear();
    m_host.ints.clear();
  }
}

// Threshold 0 is passed by the first report, while the double coins are already on before it. The
// reward text is empty until that report, can be read once the activity is finished, and is empty
// again after getAlreadyComplete().
TEST_F(TimedActivityTest, DoubleCoinsRunAndThePaidRewardIsGone) {
  offer("8_0", "2024:05:01:00:00", "2024:06:01:00:00", "coin_500+End");
  GameAcitivityManager& manager = fetched();
  EXPECT_EQ(manager.getCurrentReward(), "");
  EXPECT_TRUE(m_host.strings.empty() && m_host.ints.empty());  // nothing written
  EXPECT_TRUE(manager.isCheckActivityLast());
  EXPECT_TRUE(Corvale::s_doubleCoin);
  EXPECT_FALSE(Corvale::s_doubleExp || Corvale::s_noCostRestart);
  EXPECT_TRUE(manager.isFinishActivity(8, 0));
  EXPECT_EQ(manager.getCurrentReward(), "coin_500+End");
  EXPECT_TRUE(manager.getAlreadyComplete());
  EXPECT_EQ(m_host.ints["atv20zre23ard"], 0);
  EXPECT_FALSE(manager.isFinishActivity(8, 0));
  EXPECT_EQ(manager.getCurrentReward(), "");
  // No new fetch follows, so the refusal below rests on what the store kept.
  restart();
  EXPECT_FALSE(GameAcitivityManager::getSingleton().isFinishActivity(8, 0));
}

// The second offer differs in type and start day, so it replaces the stored type 9. The switches
// are globals in the same process, so the double experience of the first activity must be off by
// the time type 8 turns on its own.
TEST_F(TimedActivityTest, AStoredActivityLeavesNoSwitchOnForTheNextOne) {
  offer("9_0");
  fetched().isCheckActivityLast();
  EXPECT_TRUE(Corvale::s_doubleExp);
  restart();
  offer("8_0", "2024:05:02:00:00");
  GameAcitivityManager& manager = fetched();
  EXPECT_EQ(manager.getCurrentActivityType(), 8);
  EXPECT_TRUE(manager.isCheckActivityLast());
  EXPECT_TRUE(Corvale::s_doubleCoin);
  EXPECT_FALSE(Corvale::s_doubleExp);
  EXPECT_FALSE(Corvale::s_noCostRestart);
}

TEST_F(TimedActivityTest, ThePendingRewardAndTheHistoryGoThroughTheStore) {
  offer("5_100", "2024:05:01:00:00", "2024:06:01:00:00", "eye_5+End");
  EXPECT_TRUE(fetched().isFinishActivity(5, 750));
  restart();
  GameAcitivityManager& manager = GameAcitivityManager::getSingleton();
  EXPECT_TRUE(manager.isGetReward());
  EXPECT_EQ(manager.getCurrentActivityType(), 5);
  EXPECT_EQ(manager.getCurrentActivityTitle(), "Title");
  EXPECT_EQ(m_host.strings["csa9astar926da"], "5_100");
  EXPECT_EQ(m_host.ints["csa9astar928da"], 1);
  // The id is the start text, the end text and the numbers 5, 1 and 100 run together without
  // separators.
  EXPECT_EQ(m_host.strings["activityID0"], "2024:05:01:00:002024:06:01:00:0051100");
  EXPECT_EQ(m_host.strings["activityReward0"], "eye_5+End");
  EXPECT_EQ(m_host.ints["activityType0"], 5);

  // A history written out of order and with a hole comes back sorted, the hole skipped.
  GameAcitivityManager::destroy();
  // Entry 0 is still there from the first part; the count of 3 makes the manager look for entries
  // 1 and 2 as well.
  m_host.ints["csa9astar928da"] = 3;
  m_host.strings["activityID1"] = "";
  // This id sorts before the other one because '0' comes before '2', so the two have to change
  // places when the history is written back.
  m_host.strings["activityID2"] = "0-first";
  enginetest::LogCapture log;
  GameAcitivityManager::init();
  EXPECT_TRUE(log.contains("history entry 1 has no id"));
  GameAcitivityManager::destroy();
  EXPECT_EQ(m_host.ints["csa9astar928da"], 2);
  EXPECT_EQ(m_host.strings["activityID0"], "0-first");
  EXPECT_EQ(m_host.strings["activityID1"], "2024:05:01:00:002024:06:01:00:0051100");
  // The reward has moved from index 0 to 1 together with its id.
  EXPECT_EQ(m_host.strings["activityReward1"], "eye_5+End");

  // A damaged count reads no more than the bound.
  GameAcitivityManager::destroy();
  m_host.ints["csa9astar928da"] = 2000000000;
  log.clear();
  GameAcitivityManager::init();
  EXPECT_TRUE(log.contains("reading the first 1000"));
}

// The stored end day "soon" cannot be read, so the activity must not go on running without an end.
// It is put into the history under its stored id instead.
TEST_F(TimedActivityTest, AStoredActivityWithABadDayHasEnded) {
  m_host.strings["csa9astar920da"] = "2024:05:01:00:00";
  m_host.strings["csa9astar921da"] = "soon";
  m_host.strings["csa9astar926da"] = "11_1";
  m_host.ints["csa9astar925da"] = 11;
  m_host.strings["csa9astar927da"] = "stored";
  enginetest::LogCapture log;
  GameAcitivityManager* manager = GameAcitivityManager::init();
  EXPECT_FALSE(manager->isFinishActivity(11, 0));
  EXPECT_TRUE(log.contains("taken as ended"));
  EXPECT_EQ(manager->history().count("stored"), 1u);
}

}  // namespace
