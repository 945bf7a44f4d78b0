#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/game/SaveFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::PlayerRecord;
using Step = Corvale::SaveFile::Step;

// Shared with the child: the step it should hold at (-1: none) and whether it
// got there.
struct Rendezvous {
  std::atomic<int> holdAt;
  std::atomic<int> holding;
};

constexpr Step kSteps[] = {Step::Open,           Step::Write,           Step::Sync,         Step::Close,
                           Step::RenameToBackup, Step::RenameIntoPlace, Step::SyncDirectory};
constexpr int kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

// GH_CRASH_ROUNDS rounds (default 21: three passes over the steps, every
// other round killed at a random moment instead).
int rounds() {
  const char* text = std::getenv("GH_CRASH_ROUNDS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 21;
}

// The child: loads, then saves with its coins counting up, reporting every
// finished save's coins through the pipe. Never returns.
[[noreturn]] void saveForever(int reportFd, Rendezvous* shared) {
  Corvale::SaveFile::setFaultHook([shared](Step step) {
    if (static_cast<int>(step) == shared->holdAt.load()) {
      shared->holding = 1;
      for (;;) pause();
    }
    return false;
  });
  Corvale::GameRecord::create();
  PlayerRecord& r = PlayerRecord::getInstance();
  for (;;) {
    r.coins += 1;
    r.save();
    const uint32_t done = r.coins;
    if (write(reportFd, &done, sizeof done) != sizeof done) _exit(3);
  }
}

class CrashSafetyTest : public gametest::RecordFixture {};

TEST_F(CrashSafetyTest, AKilledSaveNeverLosesTheRecord) {
  auto* shared = static_cast<Rendezvous*>(
      mmap(nullptr, sizeof(Rendezvous), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shared, MAP_FAILED);
  srand48(12345);
  uint32_t lastFinished = 0;  // 0: no save has finished yet
  int heldSteps[kStepCount] = {};
  for (int round = 0; round < rounds(); ++round) {
    SCOPED_TRACE(round);
    const int hold = round % 2 == 0 ? static_cast<int>(kSteps[(round / 2) % kStepCount]) : -1;
    shared->holdAt = hold;
    shared->holding = 0;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      saveForever(fds[1], shared);
    }
    close(fds[1]);
    if (hold >= 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!shared->holding && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      EXPECT_TRUE(shared->holding) << "the child never reached step " << hold;
      heldSteps[hold] += shared->holding ? 1 : 0;
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(lrand48() % 20000));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    uint32_t reported = 0;
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) lastFinished = reported;
    close(fds[0]);

    enginetest::LogCapture log(engine::LogLevel::Info);
    PlayerRecord& r = record();
    EXPECT_EQ(log.count("is damaged"), 0u);
    EXPECT_TRUE(testsupport::filesIn(docs.path(), "player.rd.damaged-").empty());
    if (lastFinished == 0) {
      // Nothing finished yet: the initial values, or the first save in flight.
      EXPECT_TRUE(r.coins == Corvale::GAME_START_COIN || r.coins == Corvale::GAME_START_COIN + 1) << r.coins;
    } else {
      EXPECT_FALSE(r.isNewPlayer);
      EXPECT_TRUE(r.coins == lastFinished || r.coins == lastFinished + 1)
          << r.coins << " after " << lastFinished;
    }
    lastFinished = r.isNewPlayer ? 0 : r.coins;
    // The next child starts from what was found, without a save of our own.
    Corvale::SaveFile::setFaultHook([](Step) { return true; });
    {
      enginetest::LogCapture quiet(engine::LogLevel::Info);
      Corvale::GameRecord::destroy();
    }
    Corvale::SaveFile::setFaultHook({});
    std::remove(docFile("player.rd.tmp").c_str());
  }
  for (int i = 0; i < kStepCount && rounds() >= 2 * kStepCount; ++i) {
    EXPECT_GT(heldSteps[static_cast<int>(kSteps[i])], 0) << Corvale::SaveFile::stepName(kSteps[i]);
  }
  munmap(shared, sizeof(Rendezvous));
}

}  // namespace
