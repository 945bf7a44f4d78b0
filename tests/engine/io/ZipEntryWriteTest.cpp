/*
 * Writes one archive with entries that are deflated or stored, encrypted or plain, then reads it
 * back with the unzip command and with the engine's own reader. A last pass extracts with a wrong
 * password and must fail. The archive has to be closed before either reader opens it, because
 * closing writes the central directory they look entries up in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/ZipEntryWrite.h"
#include "tests/engine/io/IoFixtures.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using iotest::kPassword;

struct WrittenEntry {
  std::string name;
  std::string bytes;
  bool deflated;
  std::string password;
};

// Info-ZIP's unzip is the reference reader: what the engine writes must be
// what any zip tool reads, not only what the engine's own reader accepts.
TEST(ZipEntryWrite, InfoZipExtractsWhatIsWrittenAndRefusesAWrongPassword) {
  if (std::system("command -v unzip > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "the unzip command is not installed (scripts/deps.sh installs it)";
  }
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " of a text that deflates well\n";
  const std::vector<WrittenEntry> entries = {
      {"deflated.txt", text, true, kPassword},
      {"stored.bin", testsupport::binaryBytes(5000, 7), false, kPassword},
      {"empty.txt", "", true, kPassword},
      {"plain.txt", text, true, ""}};
  testsupport::ScratchDirectory dir;
  const std::string path = dir.file("out.zip");
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  unsigned char next = 1;
  for (const WrittenEntry& entry : entries) {
    engine::ZipEntryFormat format;
    format.deflated = entry.deflated;
    format.password = entry.password;
    // The counter runs on from entry to entry, so the salts differ from each other yet are the
    // same in each run.
    for (unsigned char& b : format.salt) b = next++;
    EXPECT_TRUE(engine::writeZipEntry(zip, entry.name, entry.bytes, format)) << entry.name;
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

  const std::string quiet = " > /dev/null 2>&1";
  ASSERT_EQ(std::system(
                ("unzip -q -P " + kPassword + " '" + path + "' -d '" + dir.file("x") + "'" + quiet).c_str()),
            0);
  for (const WrittenEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of bytes.
    EXPECT_TRUE(testsupport::readFileBytes(dir.file("x/" + entry.name)) == entry.bytes);
    EXPECT_TRUE(engine::FileUtils::getFileDataFromZipPW(path, entry.name, kPassword).toString() ==
                entry.bytes);
  }
  // plain.txt cannot be in this list: it was written without a password, so a wrong one would not
  // stop its extraction.
  for (const char* name : {"deflated.txt", "stored.bin"}) {
    const std::string command = "unzip -q -P ffffffffffffffffffffffffffffffff '" + path + "' " + name +
                                " -d '" + dir.file("y") + "'" + quiet;
    EXPECT_NE(std::system(command.c_str()), 0) << name;
  }
}

}  // namespace
