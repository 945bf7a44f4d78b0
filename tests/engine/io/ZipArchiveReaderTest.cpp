/*
 * Tests how zip archives are listed, read and copied by ZipArchiveReader, and how
 * FileUtils::getFileDataFromZipPW reads encrypted entries. Archives are made in a scratch
 * directory, and some are then cut, rewritten or given false sizes. A copy out of a package is a
 * start call, progress calls until one gives 0, and an end call; it occupies the first handle
 * meanwhile, while the second can still read. It leaves game.res and a side file game.res.src, and
 * isCopyReady judges both against the package. Failures are checked through isMissing or a false
 * result, often with a count of log lines.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/base/Format.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipArchiveReader.h"
#include "tests/engine/io/IoFixtures.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

using engine::ZipArchiveReader;
using engine::ZipHandle;
using iotest::kPassword;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;
using testsupport::ZipFixtureEntry;

const std::string kWrongPng = testsupport::binaryBytes(900, 3);

// A resources archive of exactly `size` bytes: the readiness entry and a
// stored padding entry, of bytes drawn from seed, whose length makes up the
// rest.
std::string writeArchiveOfSize(const std::string& path, std::size_t size, unsigned seed = 4) {
  // A first guess. The first pass shows how large the archive gets with it, and the second writes
  // the corrected length.
  std::size_t pad = 1000;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(
        testsupport::writeZipArchive(path, {{"ParEffect/wrong.png", kWrongPng, kPassword, false},
                                            {"pad.bin", testsupport::binaryBytes(pad, seed), "", false}}));
    // Padding is stored, so one more byte of it makes the archive one byte longer. If the first
    // pass gave 2200 bytes for a size of 20000, pad would become 1000 + 17800 = 18800. The
    // subtraction is unsigned and may wrap, yet the sum is right as long as size is no smaller
    // than an archive without padding.
    pad += size - readFileBytes(path).size();
  }
  std::string bytes = readFileBytes(path);
  // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
  EXPECT_EQ(bytes.size(), size);
  return bytes;
}

// Runs a whole copy of the package's "assets/game.res" into dir; its size.
std::uint64_t copyArchive(ZipArchiveReader& package, const std::string& dir) {
  const std::uint64_t size = package.startSaveInsideZipToWriteablePath("assets/game.res", 4096, dir);
  // Each call copies at most one chunk and gives the number of bytes it copied. An entry of 40000
  // bytes takes nine chunks of 4096 and one of 3136; the next call gives 0 and ends the loop. If
  // the start failed, the first call already gives 0.
  while (package.progressSaveInsideZipToWriteablePath() > 0) {
  }
  package.endSaveInsideZipToWriteablePath();
  // The start call's answer is the size of the entry, or 0 when no copy began, so callers can
  // assert on it.
  return size;
}

TEST(ZipArchiveReader, ListsTheFilteredEntriesOnBothHandles) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.file("package.zip");
  // The name listed twice has two different texts, so a read shows which of them was kept.
  ASSERT_TRUE(testsupport::writeZipArchive(path, {{"assets/a.txt", "A"},
                                                  {"assets/sub/b.png", kWrongPng, "", false},
                                                  {"assets/dup.txt", "first"},
                                                  {"assets/dup.txt", "second"},
                                                  {"lib/c.so", "C"}}));
  // Has to exist before the reader, since the line about the double name is expected as soon as
  // the reader is constructed.
  enginetest::LogCapture log;
  ZipArchiveReader reader(path, "assets/");
  ASSERT_TRUE(reader.isOpen());
  EXPECT_EQ(log.count("lists assets/dup.txt twice"), 1u);
  // The names come back sorted, not in archive order: dup.txt was written after sub/b.png but
  // stands before it. The doubled name appears once.
  EXPECT_EQ(reader.getEntryNames(),
            (std::vector<std::string>{"assets/a.txt", "assets/dup.txt", "assets/sub/b.png"}));
  EXPECT_TRUE(reader.fileExists("assets/sub/b.png"));
  EXPECT_FALSE(reader.fileExists("assets/SUB/b.png"));
  // The filter selects names but does not shorten them, so a name has to be given with its assets/
  // prefix.
  EXPECT_FALSE(reader.fileExists("sub/b.png"));
  EXPECT_FALSE(reader.fileExists("lib/c.so"));
  EXPECT_EQ(reader.getEntrySize("assets/sub/b.png"), kWrongPng.size());
  for (ZipHandle handle : {ZipHandle::First, ZipHandle::Second}) {
    EXPECT_TRUE(reader.getFileData("assets/sub/b.png", handle).toString() == kWrongPng);
    EXPECT_EQ(reader.getFileData("assets/dup.txt", handle).toString(), "first");
    // Entries outside the filter cannot be read either, although they are in the archive.
    EXPECT_TRUE(reader.getFileData("lib/c.so", handle).isMissing());
    EXPECT_TRUE(reader.getFileData("", handle).isMissing());
  }
  // An empty filter lets everything through: five entries were written and the doubled name counts
  // once, which leaves four.
  EXPECT_EQ(ZipArchiveReader(path, "").getEntryNames().size(), 4u);
}

TEST(ZipArchiveReader, AMissingOrDamagedArchiveAnswersNothing) {
  testsupport::ScratchDirectory dir;
  ASSERT_TRUE(writeFileBytes(dir.file("not-a-zip"), "plain text, no central directory"));
  // Two ways to fail: no file at all, and a file that is not a zip. Both must behave alike from
  // here on.
  for (const std::string& path : {dir.file("none.zip"), dir.file("not-a-zip")}) {
    enginetest::LogCapture log;
    ZipArchiveReader reader(path, "");
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(log.count("cannot open the zip archive " + path), 1u);
    EXPECT_TRUE(reader.getEntryNames().empty());
    EXPECT_TRUE(reader.getFileData("a.txt", ZipHandle::Second).isMissing());
    EXPECT_FALSE(reader.isZipFileReadyOk("ParEffect/wrong.png"));
    // Without an open archive a copy reports size 0, its progress is 0 at once, and ending it is
    // still allowed, so callers need no special path.
    EXPECT_EQ(reader.startSaveInsideZipToWriteablePath("game.res", 16, dir.path()), 0u);
    EXPECT_EQ(reader.progressSaveInsideZipToWriteablePath(), 0);
    reader.endSaveInsideZipToWriteablePath();
  }
}

TEST(ZipArchiveReader, CopiesAnEntryInChunksWhileTheSecondHandleReads) {
  testsupport::ScratchDirectory dir;
  // Exactly two chunks of 524288 bytes, so the copy ends on a chunk boundary and the third
  // progress call has nothing left to give.
  const std::string archive = writeArchiveOfSize(dir.file("src/game.res"), 1048576);
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("package.zip"),
                                           {{"assets/game.res", archive}, {"assets/other.txt", "other"}}));
  ZipArchiveReader package(dir.file("package.zip"), "assets/");
  std::filesystem::create_directories(dir.file("doc"));

  ASSERT_EQ(package.startSaveInsideZipToWriteablePath("assets/game.res", 524288, dir.file("doc/")), 1048576u);
  // The output name is the last part of the entry name, put in the given directory:
  // assets/game.res becomes doc/game.res.
  EXPECT_EQ(package.getOutputPath(), dir.file("doc/game.res"));
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 524288);
  // The copy is half done at this point. Reading another entry on the second handle must not move
  // its position.
  EXPECT_EQ(package.getFileData("assets/other.txt", ZipHandle::Second).toString(), "other");
  {
    enginetest::LogCapture log;
    // The first handle belongs to the copy until it ends, so asking for it is a misuse that gives
    // missing data and one check line.
    EXPECT_TRUE(package.getFileData("assets/other.txt", ZipHandle::First).isMissing());
    EXPECT_EQ(log.count("check failed"), 1u);
  }
  // The refused read has left the copy where it was, so the second half follows in full.
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 524288);
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 0);
  package.endSaveInsideZipToWriteablePath();

  EXPECT_TRUE(readFileBytes(dir.file("doc/game.res")) == archive);
  EXPECT_TRUE(ZipArchiveReader(dir.file("doc/game.res"), "").isZipFileReadyOk("ParEffect/wrong.png"));
  // Reads an encrypted entry out of the copied archive, which shows that the copy is usable and
  // not merely of the right length.
  EXPECT_TRUE(
      engine::FileUtils::getFileDataFromZipPW(dir.file("doc/game.res"), "ParEffect/wrong.png", kPassword)
          .toString() == kWrongPng);
  EXPECT_EQ(package.getFileData("assets/other.txt").toString(), "other");  // the first handle is free again
}

TEST(ZipArchiveReader, ACopyOfAMissingEntryDoesNotStartAndLeavesTheFormerCopy) {
  testsupport::ScratchDirectory dir;
  // Holds the entry that package.zip below lacks, and supplies the whole former copy that a failed
  // start must leave alone.
  ASSERT_TRUE(testsupport::writeZipArchive(
      dir.file("full.zip"), {{"assets/game.res", writeArchiveOfSize(dir.file("src.res"), 20000)}}));
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("package.zip"), {{"assets/other.txt", "other"}}));
  ZipArchiveReader full(dir.file("full.zip"), "assets/");
  std::filesystem::create_directories(dir.file("former"));
  ASSERT_EQ(copyArchive(full, dir.file("former/")), 20000u);

  // The same failing start runs in a directory without a copy and in one with a whole copy from
  // full.zip.
  for (const char* doc : {"empty/", "former/"}) {
    SCOPED_TRACE(doc);
    std::filesystem::create_directories(dir.file(doc));
    // Taken before the failing start. For "empty/" there is no file, so copy stays empty and the
    // existence check below expects none to have appeared.
    const std::string copy = readFileBytes(dir.file(doc) + "game.res");
    const std::string side = readFileBytes(dir.file(doc) + "game.res.src");
    ZipArchiveReader package(dir.file("package.zip"), "assets/");
    enginetest::LogCapture log;
    EXPECT_EQ(package.startSaveInsideZipToWriteablePath("assets/game.res", 524288, dir.file(doc)), 0u);
    EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 0);
    package.endSaveInsideZipToWriteablePath();
    // The line comes from the start call; the progress and end calls after it must add none.
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.count("assets/game.res out of " + dir.file("package.zip")), 1u);

    EXPECT_EQ(std::filesystem::exists(dir.file(doc) + "game.res"), !copy.empty());
    EXPECT_TRUE(readFileBytes(dir.file(doc) + "game.res") == copy);
    EXPECT_EQ(readFileBytes(dir.file(doc) + "game.res.src"), side);
  }
  // The former copy is untouched and so still counts as ready for the package it came from.
  EXPECT_TRUE(full.isCopyReady("assets/game.res", "ParEffect/wrong.png", dir.file("former/")));
}

// A copy is ready only when it opens whole and its side file records the
// package's own entry; any other copy runs again.
TEST(ZipArchiveReader, ACopyIsReadyOnlyWhenWholeAndFromThisPackage) {
  testsupport::ScratchDirectory dir;
  const std::string archive = writeArchiveOfSize(dir.file("src/game.res"), 40000);
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("this.zip"), {{"assets/game.res", archive}}));
  // This package's archive has the same 40000 bytes in length but other padding, so a comparison
  // of sizes alone could not tell the two apart.
  ASSERT_TRUE(testsupport::writeZipArchive(
      dir.file("older.zip"), {{"assets/game.res", writeArchiveOfSize(dir.file("src/older.res"), 40000, 5)}}));
  ZipArchiveReader package(dir.file("this.zip"), "assets/");
  ZipArchiveReader older(dir.file("older.zip"), "assets/");

  struct Case {
    const char* name;
    std::function<void(const std::string& doc)> change;  // after a whole copy
    bool ready;
  };
  // Each change is applied to a copy that was whole. The last case starts a new copy over it and
  // ends after one chunk of 4096 out of 40000 bytes, so the earlier whole copy must not count any
  // more.
  const std::vector<Case> cases = {
      {"a whole copy", [](const std::string&) {}, true},
      {"half a copy",
       [&](const std::string& doc) {
         writeFileBytes(doc + "game.res", archive.substr(0, archive.size() / 2));
       },
       false},
      {"an empty file", [](const std::string& doc) { writeFileBytes(doc + "game.res", ""); }, false},
      {"no side file", [](const std::string& doc) { std::filesystem::remove(doc + "game.res.src"); }, false},
      {"a copy of another package", [&](const std::string& doc) { copyArchive(older, doc); }, false},
      {"a copy ended early",
       [&](const std::string& doc) {
         package.startSaveInsideZipToWriteablePath("assets/game.res", 4096, doc);
         package.progressSaveInsideZipToWriteablePath();
         package.endSaveInsideZipToWriteablePath();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory number is the position of the case in the list, found by subtracting pointers,
    // so c has to stay a reference into cases. The checks after the loop rely on it: doc-0 is the
    // whole copy and doc-4 the one from the other package. Adding a case before those shifts the
    // numbers.
    const std::string doc = dir.file(std::string("doc-") + std::to_string(&c - cases.data()) + "/");
    std::filesystem::create_directories(doc);
    // Every case begins from a whole copy, so a false result can come only from the change made
    // next.
    ASSERT_EQ(copyArchive(package, doc), archive.size());
    c.change(doc);
    EXPECT_EQ(package.isCopyReady("assets/game.res", "ParEffect/wrong.png", doc), c.ready);
  }
  // The side file records the package entry's size and CRC-32.
  EXPECT_EQ(readFileBytes(dir.file("doc-0/game.res.src")),
            engine::formatString("size 40000 crc32 %08lx\n",
                                 crc32(0, reinterpret_cast<const Bytef*>(archive.data()), archive.size())));
  // Readiness is relative to the package that asks: the copy that was refused above is the right
  // one for the package it came from.
  EXPECT_TRUE(older.isCopyReady("assets/game.res", "ParEffect/wrong.png", dir.file("doc-4/")));
  // The copy in doc-0 is whole, but a package that lacks the entry has nothing to compare it with.
  EXPECT_FALSE(package.isCopyReady("assets/none.res", "ParEffect/wrong.png", dir.file("doc-0/")));
}

TEST(ZipArchiveReader, ACopyCutShortIsNotReady) {
  testsupport::ScratchDirectory dir;
  const std::string archive = writeArchiveOfSize(dir.file("game.res"), 40000);
  // A zip keeps its directory at the end, so the first half of the bytes has none. The 900 bytes
  // of wrong.png lie before the cut, and still no read may find them.
  ASSERT_TRUE(writeFileBytes(dir.file("half.res"), archive.substr(0, archive.size() / 2)));

  EXPECT_TRUE(ZipArchiveReader(dir.file("game.res"), "").isZipFileReadyOk("ParEffect/wrong.png"));
  // Entry names are compared with their case, so a whole archive is not ready under a name that
  // differs in one letter.
  EXPECT_FALSE(ZipArchiveReader(dir.file("game.res"), "").isZipFileReadyOk("ParEffect/Wrong.png"));
  enginetest::LogCapture log;
  ZipArchiveReader half(dir.file("half.res"), "");
  EXPECT_FALSE(half.isOpen());
  EXPECT_FALSE(half.isZipFileReadyOk("ParEffect/wrong.png"));
  EXPECT_TRUE(engine::FileUtils::getFileDataFromZipPW(dir.file("half.res"), "ParEffect/wrong.png", kPassword)
                  .isMissing());
}

// The password read finds entries behind an archive comment and in an
// archive that starts after a stub, as minizip does.
TEST(ZipArchiveReader, ThePasswordReadFindsEntriesBehindACommentOrAStub) {
  testsupport::ScratchDirectory dir;
  std::vector<ZipFixtureEntry> entries;
  for (int i = 0; i < 50; ++i)
    entries.emplace_back("e" + std::to_string(i), "bytes " + std::to_string(i), kPassword);
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("plain.res"), entries));
  // A comment stands after the end record of a zip, so that record now begins some 3000 bytes
  // before the end and has to be searched for.
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("comment.res"), entries, std::string(3000, 'c')));
  // With 777 bytes put in front, the offsets recorded inside the archive are 777 too small and
  // have to be corrected by the reader.
  ASSERT_TRUE(
      writeFileBytes(dir.file("stub.res"), std::string(777, 's') + readFileBytes(dir.file("plain.res"))));
  for (const char* archive : {"plain.res", "comment.res", "stub.res"}) {
    SCOPED_TRACE(archive);
    // Takes the first entry, one in between and the last, so an error at either end of the
    // directory shows.
    for (int i : {0, 31, 49}) {
      EXPECT_EQ(engine::FileUtils::getFileDataFromZipPW(dir.file(archive), "e" + std::to_string(i), kPassword)
                    .toString(),
                "bytes " + std::to_string(i));
    }
    // Starts as true, so the false expected below proves that the call wrote it. The name e5x
    // begins like the real entry e5, which must not be enough for a match.
    bool held = true;
    EXPECT_TRUE(
        engine::FileUtils::getFileDataFromZipPW(dir.file(archive), "e5x", kPassword, &held).isMissing());
    EXPECT_FALSE(held);
  }
}

// An entry whose headers claim another size than it holds: never a buffer
// with an unread tail, never a success, and no allocation for a claim beyond
// the data that arrives.
TEST(ZipArchiveReader, AnEntryOfTheWrongSizeIsMissing) {
  struct Claim {
    std::int64_t size;
    const char* line;
  };
  const std::string bytes = testsupport::binaryBytes(5000, 5);
  const std::int64_t real = static_cast<std::int64_t>(bytes.size());
  // The real size is 5000, so the claims are 5100, 4997, 268435457 and 267386880. The last two lie
  // on either side of the cap and therefore fail with different lines. All four fit in the 32 bits
  // they are cast to below.
  for (const Claim& claim : std::vector<Claim>{{real + 100, "the file size is wrong"},
                                               {real - 3, "zip entry entry.bin"},
                                               {(256 << 20) + 1, "more than an entry may hold"},
                                               // Under the cap: the buffer grows with the data instead.
                                               {255 << 20, "the file size is wrong"}}) {
    // The two low bits of kind give the four combinations: 0 is plain and stored, 1 encrypted and
    // stored, 2 plain and deflated, 3 both encrypted and deflated.
    for (int kind = 0; kind < 4; ++kind) {
      const bool encrypted = kind & 1;
      const bool deflated = kind & 2;
      SCOPED_TRACE(testing::Message()
                   << "encrypted " << encrypted << " deflated " << deflated << " claim " << claim.size);
      testsupport::ScratchDirectory dir;
      const std::string path = dir.file("a.zip");
      ASSERT_TRUE(testsupport::writeZipArchive(
          path, {{"entry.bin", bytes, encrypted ? kPassword : "", deflated}, {"next.txt", "next"}}));
      ASSERT_TRUE(testsupport::setZipEntrySize(path, "entry.bin", static_cast<std::uint32_t>(claim.size)));

      enginetest::LogCapture log;
      ZipArchiveReader reader(path, "");
      // Encrypted entries go through the password read and plain ones through the reader, and both
      // are held to the same outcome.
      engine::FileData data = encrypted
                                  ? engine::FileUtils::getFileDataFromZipPW(path, "entry.bin", kPassword)
                                  : reader.getFileData("entry.bin", ZipHandle::Second);
      EXPECT_TRUE(data.isMissing());
      EXPECT_EQ(log.count("zip entry entry.bin"), 1u);
      EXPECT_EQ(log.count(claim.line), 1u);
      // The entry after the damaged one must still read, so a failure may not leave the second
      // handle unusable.
      EXPECT_EQ(reader.getFileData("next.txt", ZipHandle::Second).toString(), "next");
    }
  }
}

// A new copy of the archive under the same path, even one of the same size
// written within the same clock tick, is read as it now is.
TEST(ZipArchiveReader, ThePasswordReadFollowsANewCopyOfTheArchive) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.file("game.res");
  auto read = [&](const std::string& name) {
    bool held = false;
    engine::FileData data = engine::FileUtils::getFileDataFromZipPW(path, name, kPassword, &held);
    // held tells whether the archive has the entry, so for intact entries it must agree with the
    // data. Since read makes this check, every call below covers it.
    EXPECT_EQ(held, !data.isMissing()) << name;
    // The marker lets a missing entry be compared like any text, and keeps it apart from an entry
    // without bytes.
    return data.isMissing() ? std::string("(missing)") : data.toString();
  };
  ASSERT_TRUE(
      testsupport::writeZipArchive(path, {{"x.txt", "x bytes", kPassword}, {"y.txt", "y bytes", kPassword}}));
  EXPECT_EQ(read("x.txt"), "x bytes");
  // The same size and the same time: only the records tell the copies apart.
  const auto written = std::filesystem::last_write_time(path);
  // The names and texts are equally long, so swapping the entries keeps the size while their
  // positions change. A position remembered from the first copy would now lead to the wrong entry.
  ASSERT_TRUE(
      testsupport::writeZipArchive(path, {{"y.txt", "y bytes", kPassword}, {"x.txt", "x bytes", kPassword}}));
  std::filesystem::last_write_time(path, written);
  EXPECT_EQ(read("x.txt"), "x bytes");
  EXPECT_EQ(read("y.txt"), "y bytes");
  ASSERT_TRUE(
      testsupport::writeZipArchive(path, {{"y.txt", "y, longer", kPassword}, {"z.txt", "z", kPassword}}));
  // An entry known from the earlier copies is gone from this one, so it must not be answered from
  // memory.
  EXPECT_EQ(read("x.txt"), "(missing)");
  EXPECT_EQ(read("y.txt"), "y, longer");
  EXPECT_EQ(read("z.txt"), "z");
}

// Info-ZIP encrypts with the sizes after the data, so its check byte is the
// high byte of the entry's time, not of its CRC.
TEST(ZipArchiveReader, AnInfoZipArchiveReadsWithItsPassword) {
  // A non-zero status means that the shell did not find zip; the test is then skipped, not failed.
  if (std::system("command -v zip > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "the zip command is not installed (scripts/deps.sh installs it)";
  }
  testsupport::ScratchDirectory dir;
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of a text that deflates well\n";
  // Three kinds of content: binary bytes, repetitive text that deflates well, and a file without
  // bytes.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"ParEffect/wrong.png", kWrongPng}, {"text.txt", text}, {"empty.txt", ""}};
  std::string names;
  for (const auto& file : files) {
    ASSERT_TRUE(writeFileBytes(dir.file("in/") + file.first, file.second));
    // The names are relative to in/, where the command runs, and go unquoted, so they must not
    // contain spaces.
    names += " " + file.first;
  }
  // The command first changes into in/, so ../game.res lands directly in the scratch directory. -X
  // leaves out extra file attributes and -P gives the password.
  const std::string command =
      "cd '" + dir.file("in") + "' && zip -q -X -P " + kPassword + " ../game.res" + names + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  for (const auto& file : files) {
    SCOPED_TRACE(file.first);
    engine::FileData data =
        engine::FileUtils::getFileDataFromZipPW(dir.file("game.res"), file.first, kPassword);
    // This holds for empty.txt too: an entry of zero bytes is found, not missing.
    ASSERT_FALSE(data.isMissing());
    EXPECT_TRUE(data.toString() == file.second);
  }
  enginetest::LogCapture log;
  EXPECT_TRUE(engine::FileUtils::getFileDataFromZipPW(dir.file("game.res"), "text.txt",
                                                      "ffffffffffffffffffffffffffffffff")
                  .isMissing());
  EXPECT_EQ(log.count("zip entry text.txt"), 1u);
  // The readiness check is given no password, so it must accept an encrypted archive without one.
  EXPECT_TRUE(ZipArchiveReader(dir.file("game.res"), "").isZipFileReadyOk("ParEffect/wrong.png"));
}

}  // namespace
