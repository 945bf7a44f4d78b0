#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/RandomHelpers.h"
#include "game/data/TipsManager.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::TipsManager;
using Tips = std::vector<std::string>;

class TipsManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { TipsManager::destroy(); }
  TipsManager& tips() { return *TipsManager::init(); }
};

TEST_F(TipsManagerTest, TheListEndsAtAnEmptyLineOrEndWhateverTheLineEnds) {
  struct Case {
    const char* label;
    const char* text;
    Tips expected;
  };
  const std::vector<Case> cases = {
      {"empty third line", "one\ntwo\n\nthree\nEnd\n", {"one", "two"}},
      {"End", "one\ntwo\nEnd\nthree\n", {"one", "two"}},
      {"CR-LF", "one\r\ntwo\r\nEnd\r\nthree\r\n", {"one", "two"}},
      {"no end line", "one\ntwo", {"one", "two"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    tips().loadFromText(c.text);
    EXPECT_EQ(tips().getTips(), c.expected) << c.label;
  }
}

TEST_F(TipsManagerTest, AnEmptyListGivesNoTip) {
  tips().loadFromText("");
  EXPECT_EQ(tips().getRandomTip(), "");
  EXPECT_EQ(tips().getRandomTipByLength(60), "");
}

TEST_F(TipsManagerTest, AMissingFileGivesNoTips) {
  // No record, no package: the bare name, which no folder holds.
  EXPECT_TRUE(tips().getTips().empty());
}

TEST_F(TipsManagerTest, TheLengthLimitedDrawGivesUpAfterOneRedrawPerTip) {
  tips().loadFromText("a long tip\nanother long tip\na third long tip\nEnd\n");
  // Draws 1, 0, 2, 1 are taken (one draw and a redraw per tip), 42 is left.
  queueRandomInts({1, 0, 2, 1, 42});
  EXPECT_EQ(tips().getRandomTipByLength(5), "another long tip");
  EXPECT_EQ(getRandomInt(0, 100), 42);

  // A short tip ends the redraws.
  tips().loadFromText("a long tip\nok\nanother long tip\nEnd\n");
  queueRandomInts({0, 1, 2, 42});
  EXPECT_EQ(tips().getRandomTipByLength(5), "ok");
  EXPECT_EQ(getRandomInt(0, 100), 2);
  clearQueuedRandomDraws();
}

// 24 tips in every language; the first six, the ones the loading screens and
// the special result panel draw by length, fit in 60 bytes.
TEST_F(TipsManagerTest, TheShippedTipsFitTheLoadingScreens) {
  const std::string root = std::string(std::getenv("GH_SOURCE_DIR")) + "/assets/localeRes/";
  for (const char* folder : {"en", "cn", "zhk"}) {
    tips().loadFromText(testsupport::readFileBytes(root + folder + "/tips.txt"));
    ASSERT_EQ(tips().getTips().size(), 24u) << folder;
    for (int i = 0; i < 6; ++i)
      EXPECT_LE(tips().getTips()[i].size(), 60u) << folder << ": " << tips().getTips()[i];
  }
}

}  // namespace
