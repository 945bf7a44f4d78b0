/*
 * Loads small font tables and checks which file each name resolves to and what gets logged. The
 * first test replaces the file check with a lookup in a set, so it needs no fonts on disk; the
 * others use scratch files and missing paths. The log counts matter as much as the files, since a
 * problem should be reported once and not on each lookup.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/label/FontTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

const char* const kTable =
    "# name  files, the first that exists wins\n"
    "fzmmt /fonts/wqy-microhei.ttc /fonts/DroidSansFallbackFull.ttf\n"
    "Arial /fonts/DejaVuSans.ttf   # trailing comment\n"
    "\n"
    "Gone /fonts/missing.ttf\n"
    "Lonely\n"
    "* /fonts/wqy-microhei.ttc /fonts/DroidSansFallbackFull.ttf /fonts/DejaVuSans.ttf\n";

// The lambda copies the set, so it stays valid in the returned table. It has to be installed
// before loading, because loading already checks which files exist.
engine::FontTable tableWith(std::set<std::string> existing) {
  engine::FontTable table;
  table.setFileExists([existing](const std::string& path) { return existing.count(path) != 0; });
  return table;
}

TEST(FontTable, FirstExistingFileWinsAndUnknownNamesFallBackOnce) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::FontTable table = tableWith({"/fonts/DroidSansFallbackFull.ttf", "/fonts/DejaVuSans.ttf"});
  ASSERT_TRUE(table.loadFromString(kTable, "fonts.txt"));
  // "Gone" has no existing file and "Lonely" names none: one line each, with the line number.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log.texts()[0].find("fonts.txt line 5"), std::string::npos) << log.texts()[0];
  EXPECT_NE(log.texts()[1].find("fonts.txt line 6"), std::string::npos) << log.texts()[1];
  log.clear();

  // The first file of this row is not in the set, so the second is taken; the same happens in the
  // "*" row.
  EXPECT_EQ(table.fileForFont("fzmmt"), "/fonts/DroidSansFallbackFull.ttf");
  EXPECT_EQ(table.fileForFont("Arial"), "/fonts/DejaVuSans.ttf");
  EXPECT_EQ(table.fallbackFile(), "/fonts/DroidSansFallbackFull.ttf");
  // Already reported while loading, so this lookup falls back without another line.
  EXPECT_EQ(table.fileForFont("Gone"), table.fallbackFile());
  EXPECT_FALSE(table.hasFont("Lonely"));
  EXPECT_EQ(log.size(), 0u);

  // Three lookups of two unknown names give two lines, one per name.
  EXPECT_EQ(table.fileForFont("Helvetica"), table.fallbackFile());
  EXPECT_EQ(table.fileForFont("Helvetica"), table.fallbackFile());
  EXPECT_EQ(table.fileForFont("Courier"), table.fallbackFile());
  EXPECT_EQ(log.count("\"Helvetica\""), 1u);
  EXPECT_EQ(log.count("\"Courier\""), 1u);
  EXPECT_EQ(log.size(), 2u);
}

TEST(FontTable, RelativeFilesComeFromTheTablesFolder) {
  testsupport::ScratchDirectory dir;
  // One byte is enough, as the table checks that a file exists and not what it holds.
  ASSERT_TRUE(testsupport::writeFileBytes(dir.file("fonts/Shipped.ttf"), "x"));
  ASSERT_TRUE(testsupport::writeFileBytes(
      dir.file("fonts.txt"), "game fonts/Missing.ttf fonts/Shipped.ttf\n* /no/such.ttf fonts/Shipped.ttf\n"));

  engine::FontTable table;
  ASSERT_TRUE(table.loadFromFile(dir.file("fonts.txt")));
  EXPECT_EQ(table.fileForFont("game"), dir.file("fonts/Shipped.ttf"));
  EXPECT_EQ(table.fallbackFile(), dir.file("fonts/Shipped.ttf"));
}

TEST(FontTable, MissingOrEmptyTableLeavesNoFallback) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::FontTable table;
  EXPECT_FALSE(table.loadFromFile("/no/such/fonts.txt"));
  EXPECT_FALSE(table.loadFromString("# nothing\n", "empty.txt"));
  // Without a fallback the path comes back empty, so a caller has to be ready for that.
  EXPECT_EQ(table.fileForFont("Arial"), "");
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
