/*
 * Feeds the picture table small texts or scratch files and compares what it stores, looks up and
 * logs with values worked out by hand. A test first registers the atlas frames its picture lines
 * name, since a line with an unknown frame is refused, and then loads up to three texts: the
 * pictures, the pack lists and the words of each tag. The table is one shared object, so a second
 * load inside a test works on the same one. Log captures are opened before a load because a bad
 * line is skipped with a warning while its neighbours stay.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/PicTableFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::LocaleInfo;
using Corvale::PicInfo;
using Corvale::PicInfoManager;
using Tags = std::set<std::string>;

class PicTableTest : public gametest::PicTableFixture {};

// One accepted line and the kind it must give. Words before the "|" are primary tags and words
// after it are extra tags. The closing number holds the flags: 1 sets noFlip, 2 sets noRotate, 3
// sets both.
struct LineCase {
  const char* line;
  const char* subName;
  Tags tags;
  Tags extraTags;
  bool noFlip;
  bool noRotate;
};

TEST_F(PicTableTest, LinesGiveTagsFlagsAndFramesAndDamagedLinesAreRefused) {
  // Frames come before the load because the lines are checked against them. P5's frame exists but
  // has no size, and P7 gets no frame at all, so both ways of failing are met below.
  addFrame("P2", "apple", 100, 100);
  addFrame("P2", "ping_pong", 64, 32);
  addFrame("P3", "bus", 160, 96);
  addFrame("P21", "rose", 96, 96);
  addFrame("P5", "empty", 0, 0);
  const LineCase kinds[] = {
      {"P2_apple", "apple", {}, {}, false, false},
      {"P2_apple 苹果 1", "apple", {"苹果"}, {}, true, false},
      {"P2_apple | 水果 0", "apple", {}, {"水果"}, false, false},
      {"P2_ping_pong 乒乓 | 运动 3", "ping_pong", {"乒乓"}, {"运动"}, true, true},
      {"P2_apple A  B 2", "apple", {"A", "", "B"}, {}, false, true},
      {"P2_apple 2x", "apple", {}, {}, false, true},  // the rest is the flags: no tags
      {"P3_bus 公共汽车 | 交通工具 0", "bus", {"公共汽车"}, {"交通工具"}, false, false},
      {"P21_rose 玫瑰 1", "rose", {"玫瑰"}, {}, true, false},
  };
  // Each refused line sits between accepted ones and names its line number.
  std::string text;
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"P1_coin 硬币 0", "line 2 (P1_coin)"},    {"P22_apple 0", "line 4 (P22_apple)"},
      {"Px_apple 0", "line 6 (Px_apple)"},       {"P7_cat 猫 0", "line 8 (P7_cat)"},
      {"P2_nothing 0", "line 10 (P2_nothing)"},  {"P5_empty 0", "line 12 (P5_empty)"},
      {"P2_apple 苹果 0", "line 14 (P2_apple)"},  // P2 after P3: out of pack order
  };
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    // A CR before the line feed reads as the line without it.
    text += std::string(kinds[i].line) + (i == 1 ? "\r\n" : "\n");
    if (i < refused.size()) text += refused[i].first + "\n";
  }
  // The line after End names a frame that exists. If it were read, it would come out of pack order
  // and raise the refused count above seven.
  text += "End\nP2_apple after_the_end 0\n";

  enginetest::LogCapture log(engine::LogLevel::Info);
  PicInfoManager& table = load(text);
  const std::vector<PicInfo*>& all = table.getPicInfoArray();
  ASSERT_EQ(all.size(), 6u + std::size(kinds));
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const LineCase& c = kinds[i];
    const PicInfo& kind = *all[6 + i];
    EXPECT_EQ(kind.index, static_cast<int>(6 + i)) << c.line;
    EXPECT_EQ(kind.type, Corvale::PIC_OBJ_NORMAL) << c.line;
    EXPECT_EQ(kind.subName, c.subName) << c.line;
    EXPECT_EQ(kind.tags, c.tags) << c.line;
    EXPECT_EQ(kind.extraTags, c.extraTags) << c.line;
    EXPECT_EQ(kind.noFlip, c.noFlip) << c.line;
    EXPECT_EQ(kind.noRotate, c.noRotate) << c.line;
    EXPECT_EQ(kind.scale, 1.0f) << c.line;
  }
  // Six built-in kinds come first, so position 9 is kinds[3], the ping_pong line. A pack id is the
  // pack's number less one: P2 gives 1 and P21 gives 20.
  EXPECT_EQ(all[9]->packName, "P2");
  EXPECT_EQ(all[9]->packId, 1);
  EXPECT_EQ(all[9]->width, 64.0f);
  EXPECT_EQ(all[9]->height, 32.0f);
  EXPECT_EQ(all[13]->packId, 20);
  EXPECT_EQ(table.getPackPicCount(1), 6);
  EXPECT_EQ(table.getPackPicCount(2), 1);
  EXPECT_EQ(table.getPackPicCount(20), 1);
  EXPECT_TRUE(all[12]->isTagOK("交通工具"));
  EXPECT_FALSE(all[12]->isTagOK("水果"));

  // Primary tags only, keyed by tag and pack id.
  std::multiset<std::string> keys;
  // A multiset keeps repeats, so a tag entered twice would show. The bare "_1" comes from the
  // empty tag between the two spaces of "A  B"; extra tags and flag-only lines add no key.
  for (const auto& entry : table.getTagPicMap()) keys.insert(entry.first);
  EXPECT_EQ(keys,
            (std::multiset<std::string>{"苹果_1", "乒乓_1", "A_1", "_1", "B_1", "公共汽车_2", "玫瑰_20"}));

  for (const auto& [line, where] : refused) {
    EXPECT_EQ(log.count(where, engine::LogLevel::Warning), 1u) << line;
  }
  EXPECT_EQ(log.count("refused", engine::LogLevel::Warning), refused.size());
}

// Two equal lines are kept as two kinds, and both enter the tag map under one key, which is why
// its size is 2. The text has neither End nor a last line feed, yet its last line counts.
TEST_F(PicTableTest, TheSixBuiltInKindsComeFirstAndTheFileEndsAtItsDataWithoutEnd) {
  addFrame("P2", "apple", 100, 100);
  PicInfoManager& table = load("P2_apple 苹果 0\nP2_apple 苹果 0");
  const std::vector<PicInfo*>& all = table.getPicInfoArray();
  ASSERT_EQ(all.size(), 8u);
  const char* const frames[] = {"coin", "shit", "bomb", "box", "time", "bean"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(all[i]->subName, frames[i]);
    // Type numbers start at 1 and positions at 0, so a built-in kind stands at its type less one.
    // The checks on the clock and the bean below rely on this.
    EXPECT_EQ(all[i]->type, i + 1);
    EXPECT_EQ(all[i]->index, i);
    EXPECT_EQ(all[i]->packId, 0);
    EXPECT_TRUE(all[i]->noRotate);
    EXPECT_TRUE(all[i]->tags.empty());
  }
  EXPECT_EQ(table.getPackPicCount(1), 2);
  EXPECT_EQ(table.getTagPicMap().size(), 2u);
  // Not specials: the normal pictures and the clock.
  EXPECT_FALSE(all[6]->isSpecial());
  EXPECT_FALSE(all[Corvale::PIC_OBJ_TIME - 1]->isSpecial());
  EXPECT_TRUE(all[Corvale::PIC_OBJ_BEAN - 1]->isSpecial());

  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(table.getPicInfo(7), all[7]);
  EXPECT_EQ(table.getPicInfo(8), nullptr);
  EXPECT_EQ(table.getPicInfo(-1), nullptr);
  EXPECT_EQ(log.count("no kind at position", engine::LogLevel::Warning), 2u);
  EXPECT_EQ(PicInfoManager::getIDFromEnt("P12"), 11);
}

TEST_F(PicTableTest, CellsOfTheLongerSideWithThePhoneProfile) {
  // The longer side alone decides, be it the width or the height. 112 pixels still take 3 cells
  // and 113 take 4, which {60, 113} reaches through its height.
  const struct {
    int w, h, cells;
  } cases[] = {{100, 60, 3}, {112, 112, 3}, {60, 113, 4}, {40, 20, 2}, {400, 400, 6}};
  std::string text;
  for (const auto& c : cases) {
    const std::string frame = "f" + std::to_string(c.w) + "x" + std::to_string(c.h);
    addFrame("P2", frame, c.w, c.h);
    text += "P2_" + frame + " 0\n";
  }
  PicInfoManager& table = load(text);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const PicInfo& kind = *table.getPicInfoArray()[6 + i];
    EXPECT_EQ(kind.maxCellSize, cases[i].cells) << cases[i].w << " x " << cases[i].h;
    EXPECT_EQ(kind.minCellSize, cases[i].cells) << cases[i].w << " x " << cases[i].h;
  }
}

TEST_F(PicTableTest, SpecialTableGivesNormalAndChapterPacks) {
  // The first text line lists the normal packs and the second the chapter packs. A number counts
  // only when a space follows it, so "1 2 3" without a last space gives 1 and 2. End stops the
  // reading, and an id outside 1 to 20 is dropped while its neighbours stay.
  const struct {
    const char* name;
    const char* text;
    std::vector<int> normal;
    std::vector<int> special;
    const char* warning;  // the one warning, or null
  } cases[] = {
      {"three and eight",
       "1 2 3 \r\n12 13 14 15 16 17 18 19 \r\nEnd\n",
       {1, 2, 3},
       {12, 13, 14, 15, 16, 17, 18, 19},
       nullptr},
      {"a last value without its space is lost", "1 2 3\n12 13\nEnd\n", {1, 2}, {12}, nullptr},
      {"a third numbered line is ignored", "1 \n12 \n5 6 \nEnd\n", {1}, {12}, "line 3: only two lines"},
      {"an empty line counts", "1 \n\n12 \n", {1}, {}, "line 3: only two lines"},
      {"pack id 25 is dropped", "1 25 2 \n12 \n", {1, 2}, {12}, "line 1: pack id 25 is outside 1 to 20"},
      {"a word is dropped", "1 x 2 \nEnd\n12 \n", {1, 2}, {}, "line 1: \"x\" is not a pack id"},
  };
  for (const auto& c : cases) {
    enginetest::LogCapture log(engine::LogLevel::Info);
    PicInfoManager& table = load("", c.text);
    EXPECT_EQ(table.getNormalPackIds(), c.normal) << c.name;
    EXPECT_EQ(table.getSpecialPackIds(), c.special) << c.name;
    EXPECT_EQ(log.count("", engine::LogLevel::Warning), c.warning ? 1u : 0u) << c.name;
    if (c.warning) {
      EXPECT_EQ(log.count(c.warning, engine::LogLevel::Warning), 1u) << c.name;
    }
    EXPECT_TRUE(table.isSpecial(12) == (c.special.size() > 0 && c.special[0] == 12)) << c.name;
  }
}

// A record is four words: tag, counting word, singular, plural. Underscores turn into spaces in
// the two English names, while the tag and the counting word keep theirs.
TEST_F(PicTableTest, LocaleRecordsGiveCountingWordsAndEnglishNames) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  PicInfoManager& table = load("", "",
                               "苹果 个 apple apples\n"
                               "眼镜 副 pair_of_glasses pairs_of_glasses\n"
                               "tag_one word_one one_thing two_things\n"
                               "苹果 只 second seconds\n"
                               "End\n"
                               "老鼠 只 mouse mice\n");
  const LocaleInfo& apple = table.getLocaleInfo("苹果");
  EXPECT_EQ(apple.measureWord, "个");
  EXPECT_EQ(apple.singularName, "apple") << "the first record of a tag wins";
  EXPECT_EQ(apple.pluralName, "apples");
  EXPECT_FALSE(apple.isNULL());
  EXPECT_EQ(table.getLocaleInfo("眼镜").singularName, "pair of glasses");
  EXPECT_EQ(table.getLocaleInfo("眼镜").pluralName, "pairs of glasses");
  EXPECT_EQ(table.getLocaleInfo("tag_one").measureWord, "word_one");
  EXPECT_EQ(table.getLocaleInfo("tag_one").pluralName, "two things");
  EXPECT_EQ(&table.getLocaleInfo("老鼠"), &LocaleInfo::NULLLocaleInfo) << "after End";
  EXPECT_TRUE(table.getLocaleInfo("老鼠").isNULL());
  EXPECT_TRUE(log.empty());

  // A record cut by the end of the data is dropped with a line; the ones before stay.
  load("", "", "苹果 个 apple apples\n猫 只 cat");
  EXPECT_EQ(log.count("the record of \"猫\" is cut short", engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(table.getLocaleInfo("猫").isNULL());
  EXPECT_EQ(table.getLocaleInfo("苹果").singularName, "apple");
}

TEST_F(PicTableTest, TheThreeFilesAreReadFromThePackageAndMissingOnesStaySilent) {
  addFrame("P2", "apple", 100, 100);
  {
    enginetest::LogCapture log(engine::LogLevel::Info);
    PicInfoManager& table = *PicInfoManager::init();
    EXPECT_EQ(table.getPicInfoArray().size(), 6u);
    EXPECT_TRUE(table.getNormalPackIds().empty());
    EXPECT_TRUE(log.empty());
    // init() hands out the existing table, so the table built without files has to go before the
    // next init() can read the files written below.
    PicInfoManager::destroy();
  }
  ASSERT_TRUE(testsupport::writeFileBytes(files.file(PicInfoManager::kInfoFile), "P2_apple 苹果 0\nEnd\n"));
  ASSERT_TRUE(testsupport::writeFileBytes(files.file(PicInfoManager::kSpecialFile), "1 \n12 \nEnd\n"));
  ASSERT_TRUE(
      testsupport::writeFileBytes(files.file(PicInfoManager::kLocaleFile), "苹果 个 apple apples\nEnd\n"));
  PicInfoManager& table = *PicInfoManager::init();
  EXPECT_EQ(PicInfoManager::init(), &table);
  ASSERT_EQ(table.getPicInfoArray().size(), 7u);
  EXPECT_EQ(table.getPicInfoArray()[6]->subName, "apple");
  EXPECT_EQ(table.getNormalPackIds(), std::vector<int>{1});
  EXPECT_EQ(table.getLocaleInfo("苹果").pluralName, "apples");
  EXPECT_EQ(table.getLevelID(), 1);
}

}  // namespace
