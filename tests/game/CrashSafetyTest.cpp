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

// Shared with the child: the step it should hold at (-1: none), from which
// of its saves on (1: the first), and whether it got there.
struct Rendezvous {
  std::atomic<int> holdAt;
  std::atomic<int> fromSave;
  std::atomic<int> holding;
};

constexpr Step kSteps[] = {Step::Open,           Step::Write,           Step::Sync,         Step::Close,
                           Step::BackupOpen,     Step::BackupWrite,     Step::BackupSync,   Step::BackupClose,
                           Step::RenameToBackup, Step::RenameIntoPlace, Step::SyncDirectory};
constexpr int kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

// The two states a child starts from: a good player.rd alone, or an empty
// player.rd beside a good player.bk.
enum class Start { GoodSave, EmptySaveBesideBackup };
constexpr uint32_t kStartCoins = 1000;

// GH_CRASH_ROUNDS rounds for each start (default 44: every step held in the
// first save and in the third, every other round killed at a random moment
// instead).
int rounds() {
  const char* text = std::getenv("GH_CRASH_ROUNDS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 4 * kStepCount;
}

// The child: loads, then saves with its coins counting up, reporting every
// finished save's coins through the pipe. Never returns.
[[noreturn]] void saveForever(int reportFd, Rendezvous* shared) {
  int saves = 0;
  Corvale::SaveFile::setFaultHook([shared, &saves](Step step) {
    if (step == Step::Open) ++saves;
    if (static_cast<int>(step) == shared->holdAt.load() && saves >= shared->fromSave.load()) {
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

class CrashSafetyTest : public gametest::RecordFixture {
 protected:
  // The coins of the record in `name`; 0 when the file is missing or empty,
  // and a failure when it does not decode.
  uint32_t coinsIn(const char* name) {
    const std::string bytes = testsupport::readFileBytes(docFile(name));
    if (bytes.empty()) return 0;
    Corvale::SavedRecord saved;
    EXPECT_TRUE(gametest::decodeSaveFile(bytes, saved)) << name << " does not decode";
    return saved.coins;
  }
  void setUpStart(Start start) {
    for (const std::string& name : testsupport::filesIn(docs.path()))
      std::remove(docFile(name.c_str()).c_str());
    const std::string good =
        gametest::scramble(gametest::plainOf(gametest::storedRecord("Start", kStartCoins)), 3);
    ASSERT_TRUE(testsupport::writeFileBytes(docFile("player.rd"), start == Start::GoodSave ? good : ""));
    if (start == Start::EmptySaveBesideBackup) {
      ASSERT_TRUE(testsupport::writeFileBytes(docFile("player.bk"), good));
    }
  }
};

// After every kill, player.rd holds the last finished save or the one in
// flight (or, from the empty start, is still empty), player.bk holds the save
// before it whenever it exists, and the next start loads one of the two.
TEST_F(CrashSafetyTest, AKilledSaveNeverLosesTheRecord) {
  auto* shared = static_cast<Rendezvous*>(
      mmap(nullptr, sizeof(Rendezvous), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shared, MAP_FAILED);
  srand48(12345);
  for (Start start : {Start::GoodSave, Start::EmptySaveBesideBackup}) {
    const bool fromEmpty = start == Start::EmptySaveBesideBackup;
    int heldSteps[kStepCount] = {};
    for (int round = 0; round < rounds(); ++round) {
      SCOPED_TRACE(testing::Message()
                   << (fromEmpty ? "empty save beside a backup" : "good save") << ", round " << round);
      ASSERT_NO_FATAL_FAILURE(setUpStart(start));
      const int held = round % 2 == 0 ? (round / 2) % kStepCount : -1;
      shared->holdAt = held >= 0 ? static_cast<int>(kSteps[held]) : -1;
      shared->fromSave = (round / 2 / kStepCount) % 2 == 0 ? 1 : 3;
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
      if (held >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!shared->holding && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(shared->holding) << "the child never reached "
                                     << Corvale::SaveFile::stepName(kSteps[held]);
        heldSteps[held] += shared->holding ? 1 : 0;
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(lrand48() % 20000));
      }
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      // The coins of the last finished save; the start's when none finished.
      uint32_t last = kStartCoins;
      uint32_t reported = 0;
      while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
      close(fds[0]);
      const bool noneFinished = last == kStartCoins;

      const uint32_t inPlace = coinsIn("player.rd");
      if (fromEmpty && noneFinished) {
        EXPECT_TRUE(inPlace == 0 || inPlace == last + 1) << inPlace;
      } else {
        EXPECT_TRUE(inPlace == last || inPlace == last + 1) << inPlace << " after " << last;
      }
      const uint32_t backup = coinsIn("player.bk");
      if (backup == 0) {
        EXPECT_TRUE(!fromEmpty && noneFinished) << "player.bk is gone or empty after " << last;
      } else {
        EXPECT_TRUE(backup == last || backup == last - 1) << backup << " after " << last;
      }

      enginetest::LogCapture log(engine::LogLevel::Info);
      PlayerRecord& r = record();
      EXPECT_EQ(log.count("is damaged"), 0u);
      EXPECT_TRUE(testsupport::filesIn(docs.path(), "player.rd.damaged-").empty());
      EXPECT_FALSE(r.isNewPlayer);
      EXPECT_TRUE(r.coins == last || r.coins == last + 1) << r.coins << " after " << last;
      // Gone without a save of its own: the next round sets up its start.
      Corvale::SaveFile::setFaultHook([](Step) { return true; });
      {
        enginetest::LogCapture quiet(engine::LogLevel::Info);
        Corvale::GameRecord::destroy();
      }
      Corvale::SaveFile::setFaultHook({});
    }
    for (int i = 0; i < kStepCount && rounds() >= 2 * kStepCount; ++i) {
      EXPECT_GT(heldSteps[i], 0) << Corvale::SaveFile::stepName(kSteps[i]);
    }
  }
  munmap(shared, sizeof(Rendezvous));
}

}  // namespace
