/*
 * Checks the calls the host makes into the game: what each pays and answers, how calls by name
 * check their arguments, and on which thread they run. Callbacks that need the player record
 * answer 0 or do nothing until it exists. Calls from another thread go through HostCallGate, which
 * queues them for the game thread's next frame and makes the caller wait for a limited time. The
 * coin totals in the tests build on each other, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Settings.h"
#include "engine/host/HostCallGate.h"
#include "engine/host/HostMethods.h"
#include "engine/scene/Director.h"
#include "game/data/HostCallbacks.h"
#include "platform/VideoImpManager.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using gametest::RecordFixture;

class HostCallbacksTest : public RecordFixture {};

TEST_F(HostCallbacksTest, BeforeTheRecordExistsTheGuardedOnesAnswerZero) {
  enginetest::LogCapture log;
  EXPECT_EQ(NativeInfo::getMyID(2), 0);
  EXPECT_EQ(NativeInfo::getPlayerLevel(), 0);
  EXPECT_EQ(NativeInfo::bindSuccess(), 0);
  EXPECT_EQ(NativeInfo::shareSuccess(1), 0);
  NativeInfo::addCoinFromRewardWall(100);
  NativeInfo::updateSocialFriendList();
  NativeInfo::saveSocialGameData();
  NativeInfo::saveSocialAccessInfo("t", "u", "w");
  EXPECT_FALSE(Corvale::PlayerRecord::isAvalible());
  // An empty store shows that the refused calls wrote nothing; each of the eight left one log line
  // instead.
  EXPECT_TRUE(host.strings.empty() && host.ints.empty());
  EXPECT_EQ(log.count("no player record yet"), 8u);
}

// The coins run as one sum: 100 from the reward wall, 5000 for item 2, 50 for the first share and
// 5000 for the first bind, which makes start + 10150. Changing one payment shifts every total
// after it.
TEST_F(HostCallbacksTest, EachCallbackPaysAndAnswersAsTheHostExpects) {
  Corvale::PlayerRecord& r = record();
  const int start = static_cast<int>(r.coins);
  EXPECT_EQ(NativeInfo::getPlayerLevel(), 1);
  EXPECT_EQ(NativeInfo::getEndlessScore(), 0);
  EXPECT_EQ(NativeInfo::getStateBigLevel(true), 1);
  EXPECT_EQ(NativeInfo::getStateBigLevel(false), 101);
  EXPECT_EQ(NativeInfo::getStateSmallLevel(true), 1);
  EXPECT_EQ(NativeInfo::getStateSmallLevel(false), 1);

  NativeInfo::addCoinFromRewardWall(100);
  EXPECT_EQ(static_cast<int>(r.coins), start + 100);
  {
    enginetest::LogCapture log;
    NativeInfo::addCoinFromRewardWall(-5);
    NativeInfo::addCoinFromRewardWall(0);
    EXPECT_EQ(log.count("nothing paid"), 2u);
  }
  EXPECT_EQ(static_cast<int>(r.coins), start + 100);
  EXPECT_EQ(NativeInfo::getMyID(2), start + 5100);
  {
    enginetest::LogCapture log;
    // An unknown item pays nothing but still answers the current total, so the answer alone does
    // not tell the host whether it paid.
    EXPECT_EQ(NativeInfo::getMyID(9), start + 5100);
    EXPECT_EQ(NativeInfo::getMyID(-1), start + 5100);
    EXPECT_EQ(log.count("nothing is paid"), 2u);
  }
  EXPECT_EQ(NativeInfo::shareSuccess(1), start + 5150);
  EXPECT_EQ(NativeInfo::shareSuccess(1), start + 5150);
  // The bind reward pays once; a second bind only stores the key again.
  EXPECT_EQ(NativeInfo::bindSuccess(), 1);
  EXPECT_EQ(static_cast<int>(r.coins), start + 10150);
  // With the host's key gone, the second bind still pays nothing, so the game does not rely on
  // that key to know the reward was given.
  host.ints.erase("hz2sbi32wb");
  EXPECT_EQ(NativeInfo::bindSuccess(), 1);
  EXPECT_EQ(static_cast<int>(r.coins), start + 10150);
  EXPECT_EQ(host.ints["hz2sbi32wb"], 1);

  // A null text from the host is stored as an empty one.
  NativeInfo::saveSocialAccessInfo("tok", "uid", nullptr);
  EXPECT_TRUE(r.hasSocialInfo);
  EXPECT_EQ(r.socialToken, "tok");
  EXPECT_EQ(r.socialUid, "uid");
  EXPECT_EQ(r.socialType, "");

  // The coin total past the range of a Java int answers the largest int.
  r.coins = UINT32_MAX - 10;
  EXPECT_EQ(NativeInfo::getMyID(0), INT_MAX);

  // The paid coins reached the save file.
  Corvale::GameRecord::destroy();
  // The payment would have passed the range of uint32_t. It stops at the largest value instead of
  // wrapping round to a few coins.
  EXPECT_EQ(record().coins, UINT32_MAX);
}

TEST_F(HostCallbacksTest, VideoResultsReachTheDelegateWhenThereIsOne) {
  struct Delegate : Corvale::VideoManagerDelegate {
    std::vector<std::string> seen;
    void onPlayVideoAdOK() override { seen.push_back("ok"); }
    void onPlayVideoAdFail() override { seen.push_back("fail"); }
  } delegate;
  enginetest::LogCapture log;
  NativeInfo::onPlayVideoOK();  // no delegate: dropped
  Corvale::VideoImpManager::getInstance()->setDelegate(&delegate);
  NativeInfo::onPlayVideoOK();
  NativeInfo::onPlayVideoFail();
  // The delegate is a local of this test, so the manager must let go of it before it goes out of
  // scope.
  Corvale::VideoImpManager::getInstance()->setDelegate(nullptr);
  EXPECT_EQ(delegate.seen, (std::vector<std::string>{"ok", "fail"}));
  // The log counts both calls, while the delegate saw only the one made after it was set.
  EXPECT_EQ(log.count("NativeInfo_onPlayVideoOK"), 2u);
  EXPECT_EQ(log.count("NativeInfo_onPlayVideoFail"), 1u);
}

// Arguments arrive as text and are checked before the callback runs: a wrong count, a bad int or a
// bool not written as true or false gives an error. A callback without a result succeeds with an
// empty answer.
TEST_F(HostCallbacksTest, CallsByNameCheckTheirArguments) {
  record();
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool ok;
    const char* answerOrError;
  } cases[] = {
      {"getStateBigLevel", {"false"}, true, "101"},
      {"pauseGame", {}, true, ""},
      {"saveSocialAccessInfo", {"a", "b", "c"}, true, ""},
      {"getMyID", {"x"}, false, "host getMyID: \"x\" is not an int"},
      {"getMyID", {}, false, "host getMyID takes 1 argument(s)"},
      {"getStateSmallLevel", {"1"}, false, "host getStateSmallLevel: \"1\" is not true or false"},
      {"payMe", {}, false, "unknown host callback \"payMe\""},
  };
  for (const Case& c : cases) {
    std::string answer, error;
    EXPECT_EQ(NativeInfo::callByName(c.name, c.arguments, answer, error), c.ok) << c.name;
    EXPECT_EQ(c.ok ? answer : error, c.answerOrError) << c.name;
  }
}

// Callbacks from a thread other than the game thread.
class PostedCallTest : public RecordFixture {
 protected:
  // Names the constructing thread as the game thread, so that a std::thread started in a test
  // counts as foreign.
  PostedCallTest() { engine::HostCallGate::setGameThread(); }
  ~PostedCallTest() override {
    engine::HostCallGate::reset();
    // The settings outlive the test; a short wait left behind would make later posted calls time
    // out.
    engine::Settings::getInstance().remove("hostCallWaitSeconds");
  }
  enginetest::FrameDriver driver;
};

TEST_F(PostedCallTest, APostedCallbackRunsOnTheGameThreadAtTheNextFrame) {
  const int start = static_cast<int>(record().coins);
  driver.start();
  // Atomic because the host thread writes it while this thread reads it in the loop below.
  std::atomic<int> answer{0};
  std::atomic<bool> ranOnGameThread{false};
  std::thread host([&] {
    answer = engine::HostCallGate::runForResult(
        [&] {
          ranOnGameThread = engine::HostCallGate::isGameThread();
          return NativeInfo::getMyID(2);
        },
        "getMyID");
  });
  while (answer == 0) driver.frames(1);
  host.join();
  EXPECT_EQ(answer, start + 5000);
  EXPECT_TRUE(ranOnGameThread);
}

TEST_F(PostedCallTest, WithoutFramesAResultCallbackAnswersMinusOneAndRunsOnceLater) {
  const int start = static_cast<int>(record().coins);
  driver.start();
  // The host thread waits 0.02 s and then gives up, which keeps the test quick.
  engine::Settings::getInstance().set("hostCallWaitSeconds", "0.02");
  int answer = 0;
  enginetest::LogCapture log;
  std::thread host(
      [&] { answer = engine::HostCallGate::runForResult([] { return NativeInfo::getMyID(2); }, "getMyID"); });
  // Joined before any frame runs, so the wait must time out; the join also makes the plain int
  // answer readable here.
  host.join();
  EXPECT_EQ(answer, -1);
  EXPECT_TRUE(log.contains("host call getMyID: the game thread did not run it in time"));
  EXPECT_EQ(static_cast<int>(record().coins), start);
  // The timed-out call is still queued and pays on a later frame. Three frames show that it pays
  // once, not once per frame.
  driver.frames(3);
  EXPECT_EQ(static_cast<int>(record().coins), start + 5000);
}

// The host method runs on the game thread and calls back before it returns. If the gate queued
// this call it would wait for a frame that cannot come, so it has to run at once. Item 1 pays
// 2400.
TEST_F(PostedCallTest, ACallbackFromInsideAHostMethodRunsInline) {
  const int start = static_cast<int>(record().coins);
  driver.start();
  host.backend().registerMethod("org/corvale/glimmerhunt2/GameLogicJNI", "buyCoin", "(I)V",
                                [](const std::vector<engine::HostValue>& args) {
                                  const int total = engine::HostCallGate::runForResult(
                                      [&] { return NativeInfo::getMyID(args[0].asInt()); }, "getMyID");
                                  return engine::HostValue(total);
                                });
  engine::HostMethods::callVoid("org/corvale/glimmerhunt2/GameLogicJNI", "buyCoin", "(I)V", {1});
  EXPECT_EQ(static_cast<int>(record().coins), start + 2400);
}

}  // namespace
