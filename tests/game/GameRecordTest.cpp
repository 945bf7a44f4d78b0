/*
 * Covers the player record's life on disk, the achievement calls and the timer that refills
 * hearts. Making the record loads the save file and destroying it writes the file back, so a test
 * checks a save by destroying the record and asking for it again. The timer tests drive the
 * director with long frames and compare hearts, countdown and delegate calls after a known number
 * of seconds. The refill limit and time are globals, set anew before each timer test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/game/SaveFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::PlayerRecord;

class GameRecordTest : public gametest::RecordFixture {};

TEST_F(GameRecordTest, CreationLoadsAndDestructionSaves) {
  // The file has to be there before the first record() call, because loading happens at creation.
  ASSERT_TRUE(testsupport::writeFileBytes(
      docFile("player.rd"), gametest::scramble(gametest::plainOf(gametest::storedRecord("Kept", 321)), 3)));
  EXPECT_FALSE(PlayerRecord::isAvalible());
  PlayerRecord& r = record();
  EXPECT_TRUE(PlayerRecord::isAvalible());
  EXPECT_EQ(r.name, "Kept");
  EXPECT_EQ(r.coins, 321u);
  r.coins = 654;
  r.vsPoints = 12;
  Corvale::GameRecord::destroy();
  EXPECT_FALSE(PlayerRecord::isAvalible());
  // Destruction also sends the versus points to the host's store, apart from the save file.
  EXPECT_EQ(host.ints["153e923ye0p8s0"], 12);
  EXPECT_EQ(record().coins, 654u);
}

// An empty or null id logs one line and goes no further. A real id is logged either way, but
// reaches the platform only once SocialGameEngine exists.
TEST_F(GameRecordTest, AchievementsReachThePlatform) {
  Corvale::GameRecord& game = *Corvale::GameRecord::create();
  enginetest::LogCapture log(engine::LogLevel::Info);
  game.unlockAchievement("");
  game.unlockAchievement(nullptr);
  EXPECT_EQ(log.count("unlock null Achievement"), 2u);
  EXPECT_EQ(log.size(), 2u);
  game.unlockAchievement("grp.lvl5");
  EXPECT_EQ(log.count("unlock Achievement:grp.lvl5"), 1u);
  EXPECT_EQ(log.count("SocialGameEngine unlockAchievement"), 0u);
  Corvale::SocialGameEngine::create();
  game.unlockAchievement("grp.lvl5");
  EXPECT_EQ(log.count("SocialGameEngine unlockAchievement grp.lvl5"), 1u);
}

// Frames of 0.25 s through the director: four make one tick of the timer.
class HeartTimerTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    m_frames.emplace();
    m_frames->start();
    // At most 3 hearts, one every 4 seconds: short enough to count by hand in the cases.
    Corvale::setRebornRefill(3, 4);
  }
  void TearDown() override {
    // The timer sits in the director's scheduler, so it is stopped while the frame driver still
    // lives.
    if (GlobalSchedule::m_pSchedule) GlobalSchedule::stop();
    m_frames.reset();
    RecordFixture::TearDown();
  }
  void ticks(int n) { m_frames->frames(n * 4, 0.25f); }

  std::optional<enginetest::FrameDriver> m_frames;  // made after the record's singletons, gone before them
};

// Keeps the codes of the record's change calls; each refilled heart is expected to send one 9.
struct Hearts : Corvale::PlayerRecordDelegate {
  void changeRecord(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

TEST_F(HeartTimerTest, RefillsUpToTheLimit) {
  struct Case {
    const char* what;
    uint32_t hearts;
    int countdown;
    int ticks;
    uint32_t expectedHearts;
    int expectedCountdown;
    std::size_t changes;
  };
  // Each row gives hearts, countdown and seconds run, then the results. From 0 hearts and 4
  // seconds, the fourth tick adds a heart and sets the countdown back to 4, and the eighth adds
  // another: 2 hearts, 4 seconds, two changes. At or above the limit nothing moves, not even the
  // countdown. A countdown already at or below zero gives its heart on the next tick.
  const Case cases[] = {
      {"at the limit", 3, 2, 3, 3, 2, 0},      {"one second left", 2, 1, 1, 3, 4, 1},
      {"then nothing", 2, 1, 2, 3, 4, 1},      {"two hearts from none", 0, 4, 8, 2, 4, 2},
      {"one short of two", 0, 4, 7, 1, 1, 1},  {"above the limit", 7, 1, 3, 7, 1, 0},
      {"countdown at zero", 1, 0, 1, 2, 4, 1}, {"countdown below zero", 1, -30, 1, 2, 4, 1},
  };
  PlayerRecord& r = record();
  // One timer serves all the cases. Each runs whole seconds, so the next starts on a tick
  // boundary.
  GlobalSchedule::start(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hearts listener;
    r.addDelegate(&listener);
    r.rebornNum = c.hearts;
    r.rebornCountdown = c.countdown;
    host.ints.erase("x32le721t02me");
    ticks(c.ticks);
    EXPECT_EQ(r.rebornNum, c.expectedHearts);
    EXPECT_EQ(r.rebornCountdown, c.expectedCountdown);
    EXPECT_EQ(listener.codes, std::vector<int>(c.changes, 9));
    // The countdown reaches the store only while hearts refill.
    if (c.hearts >= 3) {
      EXPECT_EQ(host.ints.count("x32le721t02me"), 0u);
    } else {
      EXPECT_EQ(host.ints["x32le721t02me"], c.expectedCountdown);
    }
    // The listener lives on this iteration's stack, so it must leave the record before the
    // iteration ends.
    r.removeDelegate(&listener);
  }
}

TEST_F(HeartTimerTest, StandsStillWhileTheAnimationIsStopped) {
  PlayerRecord& r = record();
  r.rebornNum = 0;
  r.rebornCountdown = 4;
  GlobalSchedule::start(1, 0);
  m_frames->director()->stopAnimation();
  ticks(5);
  EXPECT_EQ(r.rebornCountdown, 4);
  m_frames->director()->startAnimation();
  m_frames->frames(1, 0.25f);  // the first frame after a start counts 0
  ticks(2);
  EXPECT_EQ(r.rebornCountdown, 2);
}

// The second start is refused with a log line. Two timers would take 6 from the countdown in three
// ticks; one takes 3, from 100 to 97.
TEST_F(HeartTimerTest, ASecondStartLeavesOneTimer) {
  PlayerRecord& r = record();
  r.rebornNum = 0;
  r.rebornCountdown = 100;
  enginetest::LogCapture log(engine::LogLevel::Info);
  GlobalSchedule::start(1, 0);
  GlobalSchedule::start(1, 0);
  EXPECT_EQ(log.count("已定义，不能重复定义"), 1u);
  EXPECT_EQ(log.count("GlobalSchedule.cpp"), 1u);
  EXPECT_EQ(m_frames->director()->getScheduler()->timerCount(), 1u);
  ticks(3);
  EXPECT_EQ(r.rebornCountdown, 97);
}

TEST_F(HeartTimerTest, NonsenseOnlineValuesKeepTheDefaults) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  // The two values are judged separately, which is why two lines are logged.
  Corvale::setRebornRefill(-1, 0);
  EXPECT_EQ(Corvale::rebornAutoNum, 3u);
  EXPECT_EQ(Corvale::rebornCDTime, 300);
  EXPECT_EQ(log.size(), 2u);
  Corvale::setRebornRefill(5, 60);
  EXPECT_EQ(Corvale::rebornAutoNum, 5u);
  EXPECT_EQ(Corvale::rebornCDTime, 60);
}

}  // namespace
