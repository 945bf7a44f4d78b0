/*
 * Loads the picture table from the shipped data and the generated atlases and checks it as data:
 * counts, pack layout, cell sizes, tags and their texts. It then draws limited sets of packs under
 * many seeds and checks that each chapter's goal tags can still be met. The fixture prepares the
 * screen profile, the entity manager and the atlases before a test loads the table, and takes the
 * shared state down afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "tests/game/PicTableFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::PicInfo;
using Corvale::PicInfoManager;

// The picture table the game builds at start-up: the authored info.txt,
// special.txt and lc.txt over the build's generated atlases.
class ShippedPicturesTest : public ::testing::Test {
 protected:
  // In a build without assets the tests are skipped, not failed. A failed or skipped SetUp keeps
  // the test body from running, but googletest still calls TearDown.
  void SetUp() override {
    if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
    setIphoneScreenSizeResource();
    Corvale::EntityInfoManager::create();
    ASSERT_TRUE(gametest::loadGeneratedAtlases()) << "no image.xml in " << gametest::generatedAssetsDir();
  }
  void TearDown() override {
    PicInfoManager::destroy();
    Corvale::EntityInfoManager::destroy();
    // The seed and the search path are shared by the whole process, so they are reset to keep
    // later tests independent of this one.
    clearRandomFixedSeed();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
};

TEST_F(ShippedPicturesTest, EveryLineLoadsWithItsFrameAndItsTexts) {
  // The capture has to exist before the table loads, since the loading itself must give no
  // warning.
  enginetest::LogCapture log(engine::LogLevel::Warning);
  PicInfoManager& table = gametest::loadShippedPictureTable();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.empty()) << log.texts().front();

  const std::vector<PicInfo*>& kinds = table.getPicInfoArray();
  ASSERT_EQ(kinds.size(), 180u);
  for (int type = Corvale::PIC_OBJ_COIN; type <= Corvale::PIC_OBJ_BEAN; ++type) {
    // The special kinds stand at the front in order of type, with type t at index t - 1.
    const PicInfo& special = *kinds[type - 1];
    EXPECT_EQ(special.type, type);
    EXPECT_TRUE(special.hasFrame()) << special.subName;
  }
  EXPECT_EQ(table.getNormalPackIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(table.getSpecialPackIds(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
  int normalKinds = 0;
  for (int p = 1; p <= PicInfoManager::kPackCount; ++p) {
    // Eleven normal packs of 10 and eight special packs of 8 make 110 + 64 = 174, which leaves 6
    // of the 180 kinds outside the packs.
    EXPECT_EQ(table.getPackPicCount(p), p <= 11 ? 10 : p <= 19 ? 8 : 0) << "pack id " << p;
    normalKinds += table.getPackPicCount(p);
  }
  EXPECT_EQ(normalKinds, 174);

  for (std::size_t i = PicInfoManager::kBuiltInCount; i < kinds.size(); ++i) {
    const PicInfo& kind = *kinds[i];
    SCOPED_TRACE(kind.packName + "_" + kind.subName);
    EXPECT_EQ(kind.type, Corvale::PIC_OBJ_NORMAL);
    EXPECT_EQ(kind.tags.size(), 1u);
    EXPECT_GE(kind.maxCellSize, MIN_CELL_SIZE);
    EXPECT_LE(kind.maxCellSize, MAX_CELL_SIZE);
    // lc.txt is read token by token: a split UTF-8 tag would lose its record.
    std::set<std::string> tags = kind.tags;
    tags.insert(kind.extraTags.begin(), kind.extraTags.end());
    for (const std::string& tag : tags) EXPECT_FALSE(table.getLocaleInfo(tag).isNULL()) << tag;
  }
}

// Story and tutorial goals take their tags from the chapter's own pack, which
// every board of the chapter can supply whichever normal packs the level drew.
TEST_F(ShippedPicturesTest, EveryChaptersGoalTagsFindAPictureOfTheChapterUnderEveryLimitDraw) {
  PicInfoManager& table = gametest::loadShippedPictureTable();
  for (int limit : {8, 4}) {
    std::set<std::vector<int>> draws;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      setRandomFixedSeed(seed);
      // Both calls are repeated before each draw, so the draw for a seed does not depend on the
      // seeds tried earlier.
      setRandomSeedByTime();
      table.initLimitTexture(limit);
      draws.insert(table.getLimitPackIds());
      for (int chapter = 1; chapter <= 8; ++chapter) {
        table.setLevelID(chapter);
        // Chapter 1 owns pack 12 and chapter 8 owns pack 19, which together are the special packs.
        const int pack = 11 + chapter;
        for (const PicInfo* kind : table.getPicInfoArray()) {
          if (kind->packId != pack) continue;
          for (const std::string& tag : kind->tags) {
            const PicInfo* goal = table.getGoalPic(tag);
            // An ASSERT, because the next line dereferences the goal. The goal may be another
            // picture than the one that supplied the tag, as long as it carries the tag and is
            // among the chosen.
            ASSERT_NE(goal, nullptr) << tag << ", chapter " << chapter << ", limit " << limit << ", seed "
                                     << seed;
            EXPECT_TRUE(goal->isTagOK(tag)) << tag;
            EXPECT_TRUE(table.isPicInfoInChoose(goal)) << tag << ", chapter " << chapter;
          }
        }
      }
    }
    // Without this, 40 seeds that led to one and the same draw would pass while testing a single
    // case.
    EXPECT_GT(draws.size(), 20u) << "the seeds give different limit draws of " << limit;
  }
}

}  // namespace
