#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/io/ZipArchiveReader.h"
#include "tests/engine/io/IoFixtures.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

using engine::ZipArchiveReader;
using engine::ZipHandle;
using iotest::kPassword;
using iotest::LogLines;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;
using testsupport::ZipFixtureEntry;

const std::string kWrongPng = iotest::binaryBytes(900, 3);

// A resources archive of exactly `size` bytes: the readiness entry and a
// stored padding entry whose length makes up the rest.
std::string writeArchiveOfSize(const std::string& path, std::size_t size) {
  std::size_t pad = 1000;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(testsupport::writeZipArchive(path, {{"ParEffect/wrong.png", kWrongPng, kPassword, false},
                                                    {"pad.bin", iotest::binaryBytes(pad, 4), "", false}}));
    pad += size - readFileBytes(path).size();
  }
  std::string bytes = readFileBytes(path);
  EXPECT_EQ(bytes.size(), size);
  return bytes;
}

TEST(ZipArchiveReader, ListsTheFilteredEntriesOnBothHandles) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.file("package.zip");
  ASSERT_TRUE(testsupport::writeZipArchive(path, {{"assets/a.txt", "A"},
                                                  {"assets/sub/b.png", kWrongPng, "", false},
                                                  {"assets/dup.txt", "first"},
                                                  {"assets/dup.txt", "second"},
                                                  {"lib/c.so", "C"}}));
  LogLines log;
  ZipArchiveReader reader(path, "assets/");
  ASSERT_TRUE(reader.isOpen());
  EXPECT_EQ(log.count("lists assets/dup.txt twice"), 1);
  EXPECT_EQ(reader.getEntryNames(),
            (std::vector<std::string>{"assets/a.txt", "assets/dup.txt", "assets/sub/b.png"}));
  EXPECT_TRUE(reader.fileExists("assets/sub/b.png"));
  EXPECT_FALSE(reader.fileExists("assets/SUB/b.png"));
  EXPECT_FALSE(reader.fileExists("sub/b.png"));
  EXPECT_FALSE(reader.fileExists("lib/c.so"));
  EXPECT_EQ(reader.getEntrySize("assets/sub/b.png"), kWrongPng.size());
  for (ZipHandle handle : {ZipHandle::First, ZipHandle::Second}) {
    EXPECT_TRUE(reader.getFileData("assets/sub/b.png", handle).toString() == kWrongPng);
    EXPECT_EQ(reader.getFileData("assets/dup.txt", handle).toString(), "first");
    EXPECT_TRUE(reader.getFileData("lib/c.so", handle).isMissing());
    EXPECT_TRUE(reader.getFileData("", handle).isMissing());
  }
  EXPECT_EQ(ZipArchiveReader(path, "").getEntryNames().size(), 4u);
}

TEST(ZipArchiveReader, AMissingOrDamagedArchiveAnswersNothing) {
  testsupport::ScratchDirectory dir;
  ASSERT_TRUE(writeFileBytes(dir.file("not-a-zip"), "plain text, no central directory"));
  for (const std::string& path : {dir.file("none.zip"), dir.file("not-a-zip")}) {
    LogLines log;
    ZipArchiveReader reader(path, "");
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(log.count("cannot open the zip archive " + path), 1);
    EXPECT_TRUE(reader.getEntryNames().empty());
    EXPECT_TRUE(reader.getFileData("a.txt", ZipHandle::Second).isMissing());
    EXPECT_FALSE(reader.isZipFileReadyOk("ParEffect/wrong.png"));
    EXPECT_EQ(reader.startSaveInsideZipToWriteablePath("game.res", 16, dir.path()), 0u);
    EXPECT_EQ(reader.progressSaveInsideZipToWriteablePath(), 0);
    reader.endSaveInsideZipToWriteablePath();
  }
}

TEST(ZipArchiveReader, CopiesAnEntryInChunksWhileTheSecondHandleReads) {
  testsupport::ScratchDirectory dir;
  const std::string archive = writeArchiveOfSize(dir.file("src/game.res"), 1048576);
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("package.zip"),
                                           {{"assets/game.res", archive}, {"assets/other.txt", "other"}}));
  ZipArchiveReader package(dir.file("package.zip"), "assets/");
  std::filesystem::create_directories(dir.file("doc"));

  ASSERT_EQ(package.startSaveInsideZipToWriteablePath("assets/game.res", 524288, dir.file("doc/")), 1048576u);
  EXPECT_EQ(package.getOutputPath(), dir.file("doc/game.res"));
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 524288);
  EXPECT_EQ(package.getFileData("assets/other.txt", ZipHandle::Second).toString(), "other");
  {
    LogLines log;
    EXPECT_TRUE(package.getFileData("assets/other.txt", ZipHandle::First).isMissing());
    EXPECT_EQ(log.count("check failed"), 1);
  }
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 524288);
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 0);
  package.endSaveInsideZipToWriteablePath();

  EXPECT_TRUE(readFileBytes(dir.file("doc/game.res")) == archive);
  EXPECT_TRUE(ZipArchiveReader(dir.file("doc/game.res"), "").isZipFileReadyOk("ParEffect/wrong.png"));
  EXPECT_TRUE(
      engine::FileUtils::getFileDataFromZipPW(dir.file("doc/game.res"), "ParEffect/wrong.png", kPassword)
          .toString() == kWrongPng);
  EXPECT_EQ(package.getFileData("assets/other.txt").toString(), "other");  // the first handle is free again
}

TEST(ZipArchiveReader, ACopyOfAMissingEntryDoesNotStart) {
  testsupport::ScratchDirectory dir;
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("package.zip"), {{"assets/other.txt", "other"}}));
  ZipArchiveReader package(dir.file("package.zip"), "assets/");
  EXPECT_EQ(package.startSaveInsideZipToWriteablePath("assets/game.res", 524288, dir.path()), 0u);
  EXPECT_EQ(package.progressSaveInsideZipToWriteablePath(), 0);
  package.endSaveInsideZipToWriteablePath();
  EXPECT_FALSE(ZipArchiveReader(dir.file("game.res"), "").isZipFileReadyOk("ParEffect/wrong.png"));
}

TEST(ZipArchiveReader, ACopyCutShortIsNotReady) {
  testsupport::ScratchDirectory dir;
  const std::string archive = writeArchiveOfSize(dir.file("game.res"), 40000);
  ASSERT_TRUE(writeFileBytes(dir.file("half.res"), archive.substr(0, archive.size() / 2)));

  EXPECT_TRUE(ZipArchiveReader(dir.file("game.res"), "").isZipFileReadyOk("ParEffect/wrong.png"));
  EXPECT_FALSE(ZipArchiveReader(dir.file("game.res"), "").isZipFileReadyOk("ParEffect/Wrong.png"));
  LogLines log;
  ZipArchiveReader half(dir.file("half.res"), "");
  EXPECT_FALSE(half.isOpen());
  EXPECT_FALSE(half.isZipFileReadyOk("ParEffect/wrong.png"));
  EXPECT_TRUE(engine::FileUtils::getFileDataFromZipPW(dir.file("half.res"), "ParEffect/wrong.png", kPassword)
                  .isMissing());
}

// The password read finds entries by its own scan of the directory, and
// through minizip where that scan cannot read the archive.
TEST(ZipArchiveReader, ThePasswordReadFindsEntriesBehindACommentOrAStub) {
  testsupport::ScratchDirectory dir;
  std::vector<ZipFixtureEntry> entries;
  for (int i = 0; i < 50; ++i)
    entries.emplace_back("e" + std::to_string(i), "bytes " + std::to_string(i), kPassword);
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("plain.res"), entries));
  ASSERT_TRUE(testsupport::writeZipArchive(dir.file("comment.res"), entries, std::string(3000, 'c')));
  ASSERT_TRUE(
      writeFileBytes(dir.file("stub.res"), std::string(777, 's') + readFileBytes(dir.file("plain.res"))));
  for (const char* archive : {"plain.res", "comment.res", "stub.res"}) {
    SCOPED_TRACE(archive);
    for (int i : {0, 31, 49}) {
      EXPECT_EQ(engine::FileUtils::getFileDataFromZipPW(dir.file(archive), "e" + std::to_string(i), kPassword)
                    .toString(),
                "bytes " + std::to_string(i));
    }
    bool held = true;
    EXPECT_TRUE(
        engine::FileUtils::getFileDataFromZipPW(dir.file(archive), "e5x", kPassword, &held).isMissing());
    EXPECT_FALSE(held);
  }
}

// An entry whose headers claim another size than it holds: never a buffer
// with an unread tail, never a success.
TEST(ZipArchiveReader, AnEntryOfTheWrongSizeIsMissing) {
  struct Case {
    bool encrypted;
    bool deflated;
    int delta;  // claimed size - real size
  };
  const std::string bytes = iotest::binaryBytes(5000, 5);
  for (const Case& c : std::vector<Case>{{false, false, 100},
                                         {false, true, 100},
                                         {true, false, 100},
                                         {true, true, 100},
                                         {false, false, -3},
                                         {false, true, -3},
                                         {true, false, -3},
                                         {true, true, -3}}) {
    SCOPED_TRACE(testing::Message() << "encrypted " << c.encrypted << " deflated " << c.deflated << " delta "
                                    << c.delta);
    testsupport::ScratchDirectory dir;
    const std::string path = dir.file("a.zip");
    ASSERT_TRUE(testsupport::writeZipArchive(
        path, {{"entry.bin", bytes, c.encrypted ? kPassword : "", c.deflated}, {"next.txt", "next"}}));
    ASSERT_TRUE(
        testsupport::setZipEntrySize(path, "entry.bin", static_cast<std::uint32_t>(bytes.size() + c.delta)));

    LogLines log;
    ZipArchiveReader reader(path, "");
    engine::FileData data = c.encrypted
                                ? engine::FileUtils::getFileDataFromZipPW(path, "entry.bin", kPassword)
                                : reader.getFileData("entry.bin", ZipHandle::Second);
    EXPECT_TRUE(data.isMissing());
    EXPECT_EQ(log.count("zip entry entry.bin"), 1);
    if (c.delta > 0) {
      EXPECT_EQ(log.count("the file size is wrong"), 1);
    }
    EXPECT_EQ(reader.getFileData("next.txt", ZipHandle::Second).toString(), "next");
  }
}

}  // namespace
