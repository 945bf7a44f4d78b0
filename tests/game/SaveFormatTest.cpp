/*
 * Pins the save format to the byte and checks which record survives when player.rd or player.bk is
 * damaged, unreadable or cannot be written. A record is encoded to a plain stream, scrambled with
 * a one-byte key and written; the load tests build such files by hand and compare what comes back.
 * Loading repairs odd lists, moves a bad file aside under a ".damaged-" name and falls back to the
 * backup, then to a fresh record. The writable path and the SaveFile fault hook are shared state,
 * so they must be set before the load or save they are meant for, and the hook cleared after it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "tests/game/SaveFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Unprivileged.h"

namespace {

using Corvale::PlayerRecord;
using Corvale::SavedRecord;
using gametest::bytesOf;
using gametest::scramble;
using gametest::unscramble;

// Reads two digits at a time and skips blanks only between pairs, so a pair must not be split by a
// space. Adjacent literals may join without one, as "65" and "00" do in the worked example. A
// single character left at the end is dropped.
std::string hex(const char* text) {
  std::string out;
  for (const char* p = text; p[0] && p[1];) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    out += static_cast<char>(std::strtol(std::string(p, 2).c_str(), nullptr, 16));
    p += 2;
  }
  return out;
}

class SaveFormatTest : public gametest::RecordFixture {
 protected:
  // The ASSERT leaves only this helper; the calling test goes on after a failed write.
  void writeSave(const std::string& fileName, const std::string& bytes) {
    ASSERT_TRUE(testsupport::writeFileBytes(docFile(fileName.c_str()), bytes));
  }
  // The missions' part of the stream as a save would bring it.
  static void setMissionPart(const std::vector<int>& ids, int tail) {
    Corvale::OctetsStream part;
    SavedRecord::encodeMissions(part, ids, tail);
    Corvale::MissionManager::getSingleton().loadFromOctStream(part);
  }
  // Returns what the manager would store, the mission ids and the tail number. Ids without a
  // template show up here although hasMission() denies them.
  static std::pair<std::vector<int>, int> missionPart() {
    Corvale::OctetsStream part;
    Corvale::MissionManager::getSingleton().saveToOctStream(part);
    std::pair<std::vector<int>, int> out;
    SavedRecord::decodeMissions(part, out.first, out.second);
    return out;
  }
  // record(), failing rather than hanging when the load waits on `path`: a
  // FIFO there is opened for writing after two seconds, which lets a waiting
  // open go on.
  PlayerRecord& loadWithoutWaitingOn(const std::string& path) {
    std::promise<void> loaded;
    // set_value() wakes the thread as soon as the load returns, so a normal load does not cost the
    // two seconds. The join must come before the return because the thread holds path by
    // reference.
    std::thread watchdog([&path, done = loaded.get_future()] {
      if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return;
      ADD_FAILURE() << "the load waits on " << path;
      // With O_NONBLOCK, opening a FIFO for writing fails at once when no reader waits, so the
      // watchdog cannot hang itself. If a reader does wait, the open releases it and the close
      // gives it end of file.
      const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    });
    PlayerRecord& r = record();
    loaded.set_value();
    watchdog.join();
    return r;
  }
};

// Templates 7 and 12; the stored 31 has none and is kept as stored.
const char* const kTwoMissions =
    "missionID 7 talkId item possible 1 maxLevel 30 paramBase 3 paramDt 2 ParamFlag 1 rewardCoinBase 80 "
    "rewardCoinDt 30 rewardExpBase 40 rewardExpDt 20 title Shopper description Buy_%d_items\n"
    "missionID 12 talkId friend possible 1 maxLevel 30 paramBase 0 paramDt 0 ParamFlag 0 rewardCoinBase 80 "
    "rewardCoinDt 20 rewardExpBase 40 rewardExpDt 10 title Spread_the_Word description Share\nEnd\n";

TEST(ScramblingTest, Vectors) {
  const std::string fourBytes = hex("00 00 00 05");
  // The first byte is the key; after it come pairs of value and run length, both with the key
  // added. With key 3, three zeros become 03 06 and a single 5 becomes 08 04.
  EXPECT_EQ(scramble(fourBytes, 3), hex("03 03 06 08 04"));
  EXPECT_EQ(unscramble(hex("03 03 06 08 04")), fourBytes);
  const std::string run(250, '\x07');
  // A run holds at most 200 bytes, so 250 sevens split into C8 (200) and 32 (50). Output is one
  // key byte plus whole pairs, so its length is odd, and empty input still gives the key byte.
  EXPECT_EQ(scramble(run, 0), hex("00 07 C8 07 32"));
  EXPECT_EQ(unscramble(hex("00 07 C8 07 32")), run);
  EXPECT_EQ(scramble("", 0x77), hex("77"));
  EXPECT_EQ(unscramble(hex("77")), "");
  // A run byte that unscrambles to 0 writes nothing.
  EXPECT_EQ(unscramble(hex("10 11 10 12 11")), std::string(1, '\x02'));
}

// A fresh record with the desktop's missing device id, English, no missions.
const char* const kWorkedExample =
    "06 00 00 00 4e 6f 4e 61 6d 65"
    "00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"
    "f4 01 00 00 05 00 00 00 05 00 00 00 05 00 00 00 05 00 00 00 03 00 00 00 00 00 00 00"
    "01 01"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "00 00 01 00 01"
    "00 00 00 00"
    "08 00 00 00 03 00 00 00 03 00 00 00 03 00 00 00 03 00 00 00 03 00 00 00 03 00 00 00 03 00 00 00 03 00 "
    "00 00"
    "11 00 00 00 4e 55 4c 4c 41 6e 64 72 6f 69 64 44 65 76 69 63 65"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "01 00 00 00 01 00 00 00"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00"
    "01 00 00 00 08 00 00 00 6c 61 6e 67 75 61 67 65 01 00 00 00 30";

TEST_F(SaveFormatTest, WorkedExampleByteForByte) {
  PlayerRecord& r = record();
  Corvale::OctetsStream stream;
  r.writeStream(stream);
  const std::string plain = bytesOf(stream);
  ASSERT_EQ(plain.size(), 235u);
  EXPECT_EQ(plain, hex(kWorkedExample));
  const std::string scrambled = scramble(plain, 0x5A);
  // 181 is the key plus 90 pairs. The size is asserted first because substr(176) below throws on a
  // shorter string.
  ASSERT_EQ(scrambled.size(), 181u);
  // Key 5a, then 60 5b is one 06 and 5a 5d three zeros, the little-endian length of "NoName"; a8
  // 5b is its N.
  EXPECT_EQ(scrambled.substr(0, 23),
            hex("5a 60 5b 5a 5d a8 5b c9 5b a8 5b bb 5b c7 5b bf 5b 5a 5e 5b 5b 5a 61"));
  // Pairs start at odd offsets, so 176 is the run length of a 01. Then come three zeros and one
  // 30, the text "0" of the language entry.
  EXPECT_EQ(scrambled.substr(176), hex("5b 5a 5d 8a 5b"));
  EXPECT_EQ(unscramble(scrambled), plain);
}

TEST_F(SaveFormatTest, RoundTripKeepsEveryStreamField) {
  // Templates must be loaded before the mission ids are set: 7 and 12 get theirs here, while 31
  // has none and travels as a bare id.
  writeMissions(kTwoMissions);
  ASSERT_TRUE(Corvale::MissionManager::getSingleton().loadMissionInfoFromFile());
  setMissionPart({31, 7, 12}, 77);
  PlayerRecord& r = record();
  r.name = "Mia \xE5\xB0\x8F";
  r.iconId = 4;
  r.level = 12;
  r.exp = 33;
  r.bigLevel = 3;
  r.smallLevel = 6;
  r.chapterScore = 41;
  r.totalLevelTime = 900;
  // Above INT_MAX, so a signed step on the way through the stream would show.
  r.coins = 4000000000u;
  r.eyeNum = 1;
  r.cleanNum = 2;
  r.timeNum = 3;
  r.bombNum = 4;
  r.rebornNum = 9;
  r.spinNum = 6;
  r.musicOn = false;
  r.effectsOn = false;
  r.endlessBestScore = 1234;
  r.winStreak = 5;
  r.reservedInt = -8;
  r.guideStep = 3;
  r.bubbleBestScore = 77;
  r.reservedFlag = true;
  r.offerTutorial = false;
  r.showNewbieHint = true;
  r.showBubbleHelp = false;
  r.language = 2;
  // The lists below pass the load repairs unchanged: eight medals, no repeated skill id and a
  // chapter list that ends in 1.
  r.medals = {0, 1, 2, 3, 2, 1, 0, 3};
  r.deviceId = "desktop-0123456789abcdef";
  r.skills = {{1, 2}, {4, 8}, {9, 1}};
  r.characters = {3, 1, 101};
  r.chapterProgress = {8, 8, 4, 1};
  r.playGameCount = 1;
  r.foundPicCount = 2;
  r.specialClickCount = 3;
  r.doublePlayCount = 4;
  r.eyeUseCount = 5;
  r.boxOpenCount = 6;
  r.winCount = 7;
  r.endlessPlayCount = 8;
  r.clockUseCount = 9;
  r.extensionMap = {{"zeta", "1"}, {"alpha", "two words"}};
  r.save();
  const SavedRecord before = r.captureSaved();

  // Missions live in the manager, not in the record, so init() alone would leave them to satisfy
  // the check after the load.
  setMissionPart({}, 0);
  r.init();
  // Without a real difference here, the comparison after load() would prove nothing.
  ASSERT_NE(r.captureSaved(), before);
  r.load();
  EXPECT_EQ(gametest::plainOf(r.captureSaved()), gametest::plainOf(before));
  EXPECT_EQ(r.captureSaved(), before);
  EXPECT_FALSE(r.isNewPlayer);
  // The language travels as the "language" entry of extensionMap. The map assigned above has no
  // such entry, so a 2 here means the save added it.
  EXPECT_EQ(r.language, 2);
  EXPECT_EQ(missionPart(), std::make_pair(std::vector<int>{7, 12, 31}, 77));
  EXPECT_TRUE(Corvale::MissionManager::getSingleton().hasMission(7));
  EXPECT_TRUE(Corvale::MissionManager::getSingleton().hasMission(12));
  EXPECT_FALSE(Corvale::MissionManager::getSingleton().hasMission(31));
  // The stored copy of isNewPlayer is always false.
  r.isNewPlayer = true;
  Corvale::OctetsStream stream;
  r.writeStream(stream);
  SavedRecord decoded;
  decoded.decode(stream);
  EXPECT_FALSE(decoded.isNewPlayer);
}

TEST_F(SaveFormatTest, LoadRepairs) {
  struct Case {
    const char* what;
    std::vector<int> medals;
    std::vector<Corvale::PlayerSkillInfo> skills;
    std::vector<int> chapters;
    std::vector<int> expectedMedals;
    std::vector<Corvale::PlayerSkillInfo> expectedSkills;
    std::vector<int> expectedChapters;
  };
  // Medals are filled up to eight with 3, and a longer list is kept. Of two skills with one id the
  // later stays, so {4, 2} gives way to {4, 5}. A last chapter above 1 opens the next one, {1, 2}
  // to {1, 2, 1}, unless there are eight already; an empty list becomes {1}.
  const std::vector<int> eight(8, 3);
  const Case cases[] = {
      {"short medals", {0, 1, 2}, {}, {1}, {0, 1, 2, 3, 3, 3, 3, 3}, {}, {1}},
      {"long medals", {0, 1, 2, 0, 1, 2, 0, 1, 2}, {}, {1}, {0, 1, 2, 0, 1, 2, 0, 1, 2}, {}, {1}},
      {"repeated skills", eight, {{4, 2}, {1, 3}, {4, 5}}, {1}, eight, {{1, 3}, {4, 5}}, {1}},
      {"open next chapter", eight, {}, {1, 2}, eight, {}, {1, 2, 1}},
      {"chapter in progress", eight, {}, {3, 1}, eight, {}, {3, 1}},
      {"all chapters", eight, {}, {8, 8, 8, 8, 8, 8, 8, 2}, eight, {}, {8, 8, 8, 8, 8, 8, 8, 2}},
      {"no chapters", eight, {}, {}, eight, {}, {1}},
  };
  for (const Case& c : cases) {
    SavedRecord s = gametest::storedRecord("R", 10);
    s.medals = c.medals;
    s.skills = c.skills;
    s.chapterProgress = c.chapters;
    writeSave("player.rd", scramble(gametest::plainOf(s), 0x21));
    PlayerRecord& r = record();
    // record() returns the existing object after the first round, so the new file is read only by
    // this explicit load.
    r.load();
    EXPECT_EQ(r.medals, c.expectedMedals) << c.what;
    EXPECT_EQ(r.skills, c.expectedSkills) << c.what;
    EXPECT_EQ(r.chapterProgress, c.expectedChapters) << c.what;
  }
  // Repeated extension keys keep the first value; no "language" reads English.
  SavedRecord s = gametest::storedRecord("R", 10);
  s.extensionMap.clear();
  Corvale::OctetsStream stream;
  s.encode(stream);
  std::string plain = bytesOf(stream);
  // A map cannot hold a key twice, so the stream is patched: the last four bytes, the empty map's
  // count, give way to a count of 2 and the pairs k=1 and k=2.
  plain.resize(plain.size() - 4);
  plain += hex("02 00 00 00 01 00 00 00 6b 01 00 00 00 31 01 00 00 00 6b 01 00 00 00 32");
  writeSave("player.rd", scramble(plain, 0));
  PlayerRecord& r = record();
  // Set to 2 first, so that the 0 below must come from the load.
  r.language = 2;
  r.load();
  EXPECT_EQ(r.loadStringForKey("k"), "1");
  EXPECT_EQ(r.language, 0);
}

// Every start state of player.rd, alone and beside a good player.bk: what
// loads, what is kept aside, and that the next save leaves the backup the
// previous good save (the loaded player.rd, else the old backup).
TEST_F(SaveFormatTest, DamagedFilesAreKeptAsideAndTheBackupSurvives) {
  const std::string good = scramble(gametest::plainOf(gametest::storedRecord("Backup", 777)), 0x42);
  const std::string save = scramble(gametest::plainOf(gametest::storedRecord("Save", 555)), 0x17);
  // The odd length gets the noise past the length check, and the fixed seed repeats the same bytes
  // on each run.
  std::string noise(301, '\0');
  srand48(99);
  for (char& c : noise) c = static_cast<char>(lrand48());
  // A medal count of 2^31, patched into an otherwise good stream.
  std::string hugeCount = gametest::plainOf(gametest::storedRecord("", 1));
  // The empty name puts the medal count at offset 91; with the six letters of "NoName" it would
  // sit at 97.
  hugeCount.replace(91, 4, hex("00 00 00 80"));
  // A good record padded with zero bytes to a plain stream of `size`.
  const auto padded = [](std::size_t size) {
    std::string plain = gametest::plainOf(gametest::storedRecord("Save", 555));
    // Zeros scramble to two bytes per 200, so these files stay near 10 KB. What is tested is the
    // limit on the plain stream: exactly 1 MiB loads, one byte more does not.
    plain.resize(size, '\0');
    return scramble(plain, 0x33);
  };
  const std::size_t mib = Corvale::SaveFile::kMaxPlainSize;
  // kPassedOver is the empty file: it neither loads nor counts as damage, so it is not renamed and
  // the backup is tried.
  enum Outcome { kLoads, kPassedOver, kKeptAside };
  struct Case {
    const char* what;
    std::string bytes;
    Outcome outcome;
    int failedReads = 0;  // tries that fail with EIO
    bool fifo = false;    // a FIFO named player.rd instead of the bytes
  };
  const Case cases[] = {
      {"a good save", save, kLoads},
      {"empty", "", kPassedOver},
      {"cut after 1 byte", good.substr(0, 1), kKeptAside},
      {"cut after 60 bytes", good.substr(0, 60), kKeptAside},
      {"cut at half", good.substr(0, good.size() / 2), kKeptAside},
      {"even length", good + "x", kKeptAside},
      {"noise", noise, kKeptAside},
      {"count of 2^31", scramble(hugeCount, 5), kKeptAside},
      {"2 MiB", std::string(2 * mib + 1, '\x01'), kKeptAside},
      {"plain stream of 1 MiB", padded(mib), kLoads},
      {"plain stream past 1 MiB", padded(mib + 1), kKeptAside},
      {"two reads fail", save, kLoads, Corvale::SaveFile::kReadTries - 1},
      {"every read fails", save, kKeptAside, Corvale::SaveFile::kReadTries},
      {"a FIFO", "", kKeptAside, 0, true},
  };
  for (bool withBackup : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with backup" : ", alone"));
      testsupport::ScratchDirectory dir;
      // Must come before the record is created, since creating it already loads from this path.
      engine::FileUtils::getInstance()->setWritablePath(dir.path());
      if (c.fifo) {
        ASSERT_EQ(mkfifo(dir.file("player.rd").c_str(), 0600), 0);
      } else {
        ASSERT_TRUE(testsupport::writeFileBytes(dir.file("player.rd"), c.bytes));
      }
      if (withBackup) {
        ASSERT_TRUE(testsupport::writeFileBytes(dir.file("player.bk"), good));
      }
      int failing = c.failedReads;
      // Fails the first c.failedReads read steps. One fewer than kReadTries lets the last try
      // succeed; the full number gets even a good file kept aside.
      Corvale::SaveFile::setFaultHook([&failing](Corvale::SaveFile::Step step) {
        return step == Corvale::SaveFile::Step::Read && failing-- > 0;
      });
      enginetest::LogCapture log(engine::LogLevel::Info);
      PlayerRecord& r = loadWithoutWaitingOn(dir.file("player.rd"));
      // Cleared before the save below, and because the hook refers to a local variable of this
      // round.
      Corvale::SaveFile::setFaultHook({});
      const bool kept = c.outcome == kKeptAside;
      // The start loads twice, so a count of 1 also shows that the second load no longer found the
      // damaged file.
      EXPECT_EQ(log.count("is damaged"), kept ? 1u : 0u);
      const auto aside = testsupport::filesIn(dir.path(), "player.rd.damaged-");
      EXPECT_EQ(aside.size(), kept ? 1u : 0u);
      struct stat info;
      // The FIFO is examined with lstat, because reading it like the other files would wait for a
      // writer.
      if (aside.size() == 1 && c.fifo) {
        EXPECT_TRUE(lstat(dir.file(aside[0]).c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
      } else if (aside.size() == 1) {
        EXPECT_EQ(testsupport::readFileBytes(dir.file(aside[0])), c.bytes);
      }
      const bool loads = c.outcome == kLoads;
      EXPECT_EQ(r.name, loads ? "Save" : withBackup ? "Backup" : "NoName");
      EXPECT_EQ(r.coins, loads ? 555u : withBackup ? 777u : 500u);
      EXPECT_EQ(r.isNewPlayer, !loads && !withBackup);

      r.save();
      SavedRecord inPlace;
      EXPECT_TRUE(gametest::decodeSaveFile(testsupport::readFileBytes(dir.file("player.rd")), inPlace));
      EXPECT_EQ(inPlace.name, r.name);
      if (loads) {
        EXPECT_EQ(testsupport::readFileBytes(dir.file("player.bk")), c.bytes);
      } else if (withBackup) {
        EXPECT_EQ(testsupport::readFileBytes(dir.file("player.bk")), good);
      } else {
        EXPECT_TRUE(testsupport::filesIn(dir.path(), "player.bk").empty());
      }
      // The next round needs a new record that loads from its own directory. Destroying this one
      // saves once more, so it happens while the scratch directory still exists.
      Corvale::GameRecord::destroy();
    }
  }
}

TEST_F(SaveFormatTest, DamagedBackupIsKeptAsideToo) {
  // Two bytes are an even length, which alone makes the file damaged.
  writeSave("player.bk", "xy");
  enginetest::LogCapture log(engine::LogLevel::Info);
  PlayerRecord& r = record();
  EXPECT_TRUE(r.isNewPlayer);
  EXPECT_EQ(testsupport::filesIn(docs.path(), "player.bk.damaged-").size(), 1u);
  // An empty save file is no damage: the backup is tried.
  writeSave("player.rd", "");
  writeSave("player.bk", scramble(gametest::plainOf(gametest::storedRecord("Old", 5)), 9));
  r.load();
  EXPECT_EQ(r.name, "Old");
  EXPECT_EQ(testsupport::filesIn(docs.path(), "player.rd.damaged-").size(), 0u);
}

// A save file the process may not read (left by another user, say) is the
// player's all the same: a lasting cause, it is kept aside, so the two saves
// on the way out neither rotate it into the backup nor replace it.
TEST_F(SaveFormatTest, AnUnreadableSaveFileIsNeverOverwritten) {
  const std::string mine = scramble(gametest::plainOf(gametest::storedRecord("Mine", 4321)), 7);
  writeSave("player.rd", mine);
  const auto run = testsupport::runWithUnreadableFile(docs.path(), docFile("player.rd"), [this] {
    record().save();                 // the background handler's save
    Corvale::GameRecord::destroy();  // and the teardown's
  });
  // When the file stays readable for the process, the case cannot be set up, so the test is
  // skipped rather than passed.
  if (run == testsupport::UnprivilegedRun::Skipped) {
    GTEST_SKIP() << testsupport::kStaysReadableSkip;
  }
  ASSERT_EQ(run, testsupport::UnprivilegedRun::Done);
  bool kept = false;
  // Searches by content, not by name: the bytes may sit under any name in the directory.
  for (const std::string& name : testsupport::filesIn(docs.path()))
    kept = kept || testsupport::readFileBytes(docFile(name.c_str())) == mine;
  EXPECT_TRUE(kept) << "the unreadable save's bytes are gone";
}

TEST_F(SaveFormatTest, BytesAfterTheLastItemGiveAWarning) {
  writeSave("player.rd", scramble(gametest::plainOf(gametest::storedRecord("Extra", 42)) + "tail", 1));
  enginetest::LogCapture log(engine::LogLevel::Info);
  PlayerRecord& r = record();
  EXPECT_EQ(r.name, "Extra");
  EXPECT_EQ(log.count("4 bytes after its last item"), 2u);  // both loads of the start
  EXPECT_FALSE(r.isNewPlayer);
}

TEST_F(SaveFormatTest, AFailingWriteKeepsTheOldRecord) {
  using Step = Corvale::SaveFile::Step;
  for (Step step : {Step::Open, Step::Write, Step::Sync, Step::BackupOpen, Step::BackupWrite,
                    Step::BackupSync, Step::RenameToBackup, Step::RenameIntoPlace}) {
    SCOPED_TRACE(Corvale::SaveFile::stepName(step));
    PlayerRecord& r = record();
    r.coins = 111;
    // Puts a good record with 111 coins on disk for the failing save to leave alone. Memory then
    // holds 999, so the 111 after load() can only come from a file.
    r.save();
    r.coins = 999;
    Corvale::SaveFile::setFaultHook([step](Step s) { return s == step; });
    {
      enginetest::LogCapture log(engine::LogLevel::Info);
      r.save();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log.texts()[0].find(std::string(Corvale::SaveFile::stepName(step)) + " failed"),
                std::string::npos)
          << log.texts()[0];
    }
    // Cleared before the record is destroyed, since that saves too and would hit the same fault.
    Corvale::SaveFile::setFaultHook({});
    EXPECT_TRUE(testsupport::filesIn(docs.path(), "player.rd.tmp").empty());
    EXPECT_TRUE(testsupport::filesIn(docs.path(), "player.bk.tmp").empty());
    r.load();
    EXPECT_EQ(r.coins, 111u);
    // Leave a clean directory for the next step.
    Corvale::GameRecord::destroy();
    // Removed only after destroy(), whose save would otherwise bring the file back into the next
    // round.
    std::remove(docFile("player.rd").c_str());
    std::remove(docFile("player.bk").c_str());
  }
}

TEST_F(SaveFormatTest, ConfigStoreValues) {
  PlayerRecord& r = record();
  EXPECT_EQ(r.divBigLevel, 101);
  EXPECT_EQ(r.divSmallLevel, 1);
  EXPECT_EQ(r.rebornCountdown, 300);
  EXPECT_EQ(r.divTimes.size(), 24u);
  // A negative countdown is not taken over: the load falls back to the default of 300.
  host.ints["x32le721t02me"] = -5;
  host.ints["vsWinCount"] = 4;
  host.ints["divTimes_302"] = 2;
  host.ints["123d456i789v"] = 202;
  r.loadRebornTime();
  r.loadMulti();
  r.loadDiv();
  EXPECT_EQ(r.rebornCountdown, 300);
  EXPECT_EQ(r.vsWins, 4);
  EXPECT_EQ(r.divTimes[302], 2);
  EXPECT_EQ(r.divBigLevel, 202);
  // With the store empty, the checks below show which keys a save writes: saveMulti() stores the
  // wins but leaves the div key alone. count() is used because [] would create the missing key.
  host.ints.clear();
  r.vsWins = 9;
  r.saveMulti();
  EXPECT_EQ(host.ints.count("456d222i111v"), 0u);
  EXPECT_EQ(host.ints["vsWinCount"], 9);
  r.delDiv();
  EXPECT_EQ(host.ints["456d222i111v"], 0);
  EXPECT_EQ(host.ints["123d456i789v"], 101);
}

}  // namespace
