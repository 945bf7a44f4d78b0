/*
 * Checks in which place engine::FileUtils finds a name, and what it gives and logs when it finds
 * none. The fixture fills a package zip, an encrypted game.res in the writable directory, a search
 * path and loose files, then points m_files at them. Some names exist in two places with different
 * text, so the bytes read tell which place answered. Several tests rewrite or damage game.res
 * after that setup and expect later reads to follow the changed archive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/io/FileUtils.h"
#include "tests/engine/io/IoFixtures.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

using iotest::kPassword;
using testsupport::writeFileBytes;

// The two binaries differ in length and seed, 3000 bytes here and 700 below, so a mix-up between
// package and archive shows in the comparison.
const std::string kIcon = testsupport::binaryBytes(3000, 1);
const std::string kWrongPng = testsupport::binaryBytes(700, 2);

// A package, a writable directory with its "game.res", a search path and a
// file elsewhere on disk.
class FileReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The third field of an entry is its password, empty for none; false in the fourth stores the
    // bytes without deflating them. The entry under lib/ lies outside assets/ and must not be
    // found by any name.
    ASSERT_TRUE(
        testsupport::writeZipArchive(m_dir.file("package.zip"), {
                                                                    {"assets/pkg_only.txt", "package only"},
                                                                    {"assets/both.txt", "from the package"},
                                                                    {"assets/img/icon.png", kIcon, "", false},
                                                                    {"lib/native.so", "outside the assets"},
                                                                }));
    writeArchive(kPassword);
    ASSERT_TRUE(writeFileBytes(m_dir.file("doc/writable_only.txt"), "in the writable directory"));
    ASSERT_TRUE(writeFileBytes(m_dir.file("data/disk_only.txt"), "in the search path"));
    ASSERT_TRUE(writeFileBytes(m_dir.file("data/disk_and_res.txt"), "search path wins"));
    // This directory is not given to m_files, so the file can be reached only by its absolute
    // path.
    ASSERT_TRUE(writeFileBytes(m_dir.file("elsewhere/abs.bin"), "absolute"));

    ASSERT_TRUE(m_files.setPackagePath(m_dir.file("package.zip")));
    m_files.setWritablePath(m_dir.file("doc"));
    m_files.setSearchPath(m_dir.file("data"));
    m_files.setArchivePassword(kPassword);
  }

  // Writes game.res anew under the given password. Tests call it again with another password while
  // m_files keeps the one from SetUp. A failed ASSERT in here leaves this helper, not the test
  // that called it.
  void writeArchive(const std::string& password) {
    ASSERT_TRUE(testsupport::writeZipArchive(m_dir.file("doc/game.res"),
                                             {
                                                 {"both.txt", "from the archive", password},
                                                 {"res_only.txt", "archive only", password},
                                                 {"ParEffect/wrong.png", kWrongPng, password, false},
                                                 {"res_empty.txt", "", password},
                                                 {"disk_and_res.txt", "archive loses", password},
                                             }));
  }

  // Declared before m_files and therefore destroyed after it, so the directory outlives the object
  // that reads from it.
  testsupport::ScratchDirectory m_dir;
  engine::FileUtils m_files;
};

TEST_F(FileReadTest, EachNameIsReadFromTheFirstPlaceThatHoldsIt) {
  struct Case {
    std::string name;
    // An empty string is not the same as nothing: res_empty.txt is found and holds no bytes, while
    // nowhere.txt is not found.
    std::optional<std::string> bytes;  // nothing: missing
  };
  const std::string dataDir = m_files.getSearchPath();
  // The order of places shows in the shared names: both.txt comes from the package before the
  // archive, and disk_and_res.txt from the search path before the archive. Names that differ only
  // in case are missing.
  const std::vector<Case> cases = {
      {"pkg_only.txt", "package only"},
      {"both.txt", "from the package"},
      {"img/icon.png", kIcon},
      {"res_only.txt", "archive only"},
      {"ParEffect/wrong.png", kWrongPng},
      {"res_empty.txt", ""},
      {"disk_only.txt", "in the search path"},
      {"disk_and_res.txt", "search path wins"},
      {"writable_only.txt", "in the writable directory"},
      {m_dir.file("elsewhere/abs.bin"), "absolute"},
      {dataDir + "res_only.txt", "archive only"},  // under the data directory, not on disk
      {"PKG_ONLY.txt", std::nullopt},
      {"Res_Only.txt", std::nullopt},
      {"native.so", std::nullopt},
      {"lib/native.so", std::nullopt},
      {"nowhere.txt", std::nullopt},
      {"", std::nullopt},
      {m_dir.file("elsewhere/none.bin"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name: " + c.name);
    // A new capture for each name, made before the read, so that the counts below cover this name
    // alone.
    enginetest::LogCapture log;
    engine::FileData data = m_files.getFileData(c.name, "rb");
    ASSERT_EQ(data.isMissing(), !c.bytes.has_value());
    if (c.bytes) {
      EXPECT_TRUE(data.toString() == *c.bytes) << data.size() << " bytes";
    }
    EXPECT_EQ(log.count("Get data from file(" + c.name + ") failed!"), c.bytes ? 0u : 1u);
    // Together with the count above this pins the log down: a hit writes nothing, and a miss
    // writes that one line and no other.
    EXPECT_EQ(log.texts().size(), c.bytes ? 0u : 1u);
    // The comparison with 0 picks out names that begin with dataDir, here the one that is under
    // the data directory but not on disk. For the other names, existing and being readable have to
    // agree.
    if (c.name.rfind(dataDir, 0) != 0) {
      EXPECT_EQ(m_files.isFileExist(c.name), c.bytes.has_value());
    }

    // The full path of a name reads the same bytes.
    engine::FileData again = m_files.getFileData(m_files.fullPathForFilename(c.name));
    // This second read comes after the log counts, so a line it writes for a missing name does not
    // upset them.
    EXPECT_EQ(again.isMissing(), data.isMissing());
    EXPECT_TRUE(again.buffer() == data.buffer());
  }
}

TEST_F(FileReadTest, FullPathsAndPaths) {
  const std::string absolute = m_dir.file("elsewhere/abs.bin");
  // The form of the full path depends on the place: a package name gains assets/, a search path
  // name becomes a path on disk, and names in the archive or the writable directory stay as they
  // were.
  EXPECT_EQ(m_files.fullPathForFilename("pkg_only.txt"), "assets/pkg_only.txt");
  EXPECT_EQ(m_files.fullPathForFilename("disk_only.txt"), m_dir.file("data/disk_only.txt"));
  EXPECT_EQ(m_files.fullPathForFilename("res_only.txt"), "res_only.txt");
  EXPECT_EQ(m_files.fullPathForFilename("writable_only.txt"), "writable_only.txt");
  EXPECT_EQ(m_files.fullPathForFilename(absolute), absolute);

  EXPECT_EQ(m_files.getWritablePath(), m_dir.file("doc/"));
  EXPECT_EQ(m_files.getArchivePath(), m_dir.file("doc/game.res"));
  // Given with or without its final slash, the directory comes back with exactly one: "doc" and
  // "doc/" both give "doc/".
  m_files.setWritablePath(m_dir.file("doc/"));
  EXPECT_EQ(m_files.getWritablePath(), m_dir.file("doc/"));
}

TEST_F(FileReadTest, AWrongPasswordReadsNothingFromTheArchive) {
  const std::string archivePassword = "00000000000000000000000000000000";
  // From here on the archive's password differs from the one that SetUp gave to m_files.
  writeArchive(archivePassword);
  enginetest::LogCapture log;
  EXPECT_TRUE(m_files.getFileData("res_only.txt").isMissing());         // deflated
  // Stored bytes decrypt to the same length under any password, so the size cannot give the wrong
  // one away, and there is no deflate stream to break.
  EXPECT_TRUE(m_files.getFileData("ParEffect/wrong.png").isMissing());  // stored: caught by the CRC
  EXPECT_EQ(log.count("failed!"), 2u);
  EXPECT_EQ(m_files.getFileData("pkg_only.txt").toString(), "package only");

  // The archive read itself: one line that names the entry, never a password.
  for (const char* name : {"res_only.txt", "ParEffect/wrong.png"}) {
    SCOPED_TRACE(name);
    log.clear();
    // Calls the archive read directly, past the search through the places, so the "Get data from
    // file" line is not added and one line remains.
    EXPECT_TRUE(
        engine::FileUtils::getFileDataFromZipPW(m_files.getArchivePath(), name, kPassword).isMissing());
    ASSERT_EQ(log.texts().size(), 1u);
    const std::string line = log.texts()[0];
    EXPECT_NE(line.find(name), std::string::npos) << line;
    // Both passwords are looked for: the one that was tried and, below, the one the archive was
    // written with.
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.find(archivePassword), std::string::npos) << line;
  }
}

TEST_F(FileReadTest, AShortEntryIsMissingWithItsLogLine) {
  // The entry now claims 800 bytes while 700 are there. It must count as missing rather than come
  // back with 100 bytes that were never read.
  ASSERT_TRUE(testsupport::setZipEntrySize(m_dir.file("doc/game.res"), "ParEffect/wrong.png",
                                           static_cast<std::uint32_t>(kWrongPng.size() + 100)));
  enginetest::LogCapture log;
  EXPECT_TRUE(m_files.getFileData("ParEffect/wrong.png").isMissing());
  EXPECT_EQ(log.count("the file size is wrong"), 1u);
  EXPECT_EQ(log.count("Get data from file(ParEffect/wrong.png) failed!"), 1u);
  EXPECT_EQ(m_files.getFileData("res_only.txt").toString(), "archive only");
}

TEST_F(FileReadTest, TwoThreadsReadThePackageAndTheArchiveTogether) {
  std::atomic<int> wrong{0};
  auto reader = [&](int first) {
    for (int i = 0; i < 1000; ++i) {
      // With first at 0 and 1 the threads take opposite sources for the same i: at i = 0 one reads
      // the package and the other the archive, at i = 1 they swap. Both use the one m_files with
      // no lock in the test.
      const bool package = (i + first) % 2 == 0;
      engine::FileData data = m_files.getFileData(package ? "img/icon.png" : "ParEffect/wrong.png");
      if (data.toString() != (package ? kIcon : kWrongPng)) ++wrong;
    }
  };
  std::thread a(reader, 0);
  std::thread b(reader, 1);
  a.join();
  b.join();
  // Read after both joins, so every increment is in.
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(FileReadTest, RemoveFileTakesARelativeNameInTheWritableDirectory) {
  EXPECT_TRUE(m_files.removeFile("writable_only.txt"));
  EXPECT_FALSE(m_files.isFileExist("writable_only.txt"));
  enginetest::LogCapture log;
  // The file went with the first call, so the second has nothing to remove and must say so by its
  // result and one log line.
  EXPECT_FALSE(m_files.removeFile("writable_only.txt"));
  EXPECT_EQ(log.count("cannot remove the file"), 1u);
}

TEST_F(FileReadTest, ThePasswordIsSetOnceAndNeverLogged) {
  enginetest::LogCapture log;
  // SetUp has already set a password, so this call is refused with a check line and the archive
  // still opens with the first one.
  m_files.setArchivePassword("ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(m_files.getFileData("res_only.txt").toString(), "archive only");
  writeArchive("ffffffffffffffffffffffffffffffff");
  // The archive now uses the refused password. Missing bytes show that it was not kept as a second
  // choice.
  EXPECT_TRUE(m_files.getFileData("res_only.txt").isMissing());
  ASSERT_EQ(log.count("check failed"), 1u);
  for (const std::string& line : log.texts()) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    // Looks for eight characters rather than the whole password, so that a partly printed one is
    // caught too.
    EXPECT_EQ(line.find("ffffffff"), std::string::npos) << line;
  }
}

}  // namespace
