/*
 * Parses short level tables given as text and checks the nodes, paths, themes and level types
 * built from them, then the lookups inside and outside a loaded table. The fixture's load() sets
 * up the manager, feeds it the text and returns it, and TearDown destroys it before the record
 * goes. Log captures are opened before the call they watch, because a faulty text must give
 * exactly one message and a good one none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LevelInfoManager.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::LevelInfo;
using Corvale::LevelInfoManager;
using engine::Point;

class LevelTableTest : public gametest::RecordFixture {
 protected:
  void TearDown() override {
    LevelInfoManager::destroy();
    RecordFixture::TearDown();
  }
  // The table cases each expect a size of 1, so a load must leave nothing of the table before it.
  LevelInfoManager& load(const std::string& text) {
    LevelInfoManager* table = LevelInfoManager::init();
    table->loadFromText(text, "levelInfo.txt");
    return *table;
  }
};

struct MapCase {
  const char* name;
  const char* text;
  int id;
  int theme;
  std::vector<Point> nodes;
  std::vector<std::vector<Point>> paths;
  std::vector<int> types;
  const char* warning;  // the one warning the text gives, or null
};

TEST_F(LevelTableTest, RecordsBuildNodesPathsAndTypes) {
  const Point a{10, 20}, b{30, 40}, c{50, 60}, d{70, 80}, w{1, 2}, v{3.5f, 4.25f};
  // After the id, a number and the theme word come triples of x, y and type. Type 4 marks a
  // waypoint, which joins the path to the next node instead of becoming a node: "50 60 2 1 2 4 3.5
  // 4.25 4 70 80 3" gives the path c, w, v, d. A path needs a node at its end, so waypoints behind
  // the last node vanish.
  const MapCase cases[] = {
      {"one node", "1 1 Fairy 10 20 0 -1 -1 0", 1, 4, {a}, {}, {0}, nullptr},
      {"waypoints ahead of node 0 lead path 0",
       "2 2 Ocean 1 2 4 10 20 0 30 40 5 -1 -1 0",
       2,
       2,
       {a, b},
       {{w, a, b}},
       {0, 5},
       nullptr},
      {"two waypoints between nodes 2 and 3",
       "3 3 Universe 10 20 0 30 40 1 50 60 2 1 2 4 3.5 4.25 4 70 80 3 -1 -1 0",
       3,
       3,
       {a, b, c, d},
       {{a, b}, {b, c}, {c, w, v, d}},
       {0, 1, 2, 3},
       nullptr},
      {"type 6 reads 0; waypoints after the last node are lost",
       "4 4 egypt 10 20 6 30 40 2 1 2 4 -5 0 0",
       4,
       0,
       {a, b},
       {{a, b}},
       {0, 2},
       nullptr},
      {"a repeated id keeps the first",
       "5 1 Love 10 20 0 -1 -1 5 2 City 30 40 0 50 60 0 -1 -1 0",
       5,
       8,
       {a},
       {},
       {0},
       nullptr},
      {"a record cut by the end is dropped",
       "6 1 West 10 20 1 -1 -1 7 2 City 30 40 0 50",
       6,
       7,
       {a},
       {},
       {1},
       "map 7 is cut short"},
      {"a word where a number belongs ends the table",
       "6 1 Forest 10 20 1 -1 -1 7 2 City 30 x 0 -1 -1 8 1 Love 10 20 0 -1 -1 0",
       6,
       6,
       {a},
       {},
       {1},
       "\"x\""},
  };
  for (const MapCase& t : cases) {
    SCOPED_TRACE(t.name);
    enginetest::LogCapture log(engine::LogLevel::Info);
    LevelInfoManager& table = load(t.text);
    const LevelInfo* info = table.getLevelInfo(t.id);
    ASSERT_NE(info, nullptr);
    // Holds in all cases: a repeated id, a record cut short and one with a bad word add no map.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(info->theme, t.theme);
    EXPECT_EQ(info->nodes, t.nodes);
    EXPECT_EQ(info->paths, t.paths);
    EXPECT_EQ(info->levelTypes, t.types);
    if (t.warning) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_TRUE(log.contains(t.warning)) << log.texts().front();
      EXPECT_TRUE(log.contains("levelInfo.txt"));
    } else {
      EXPECT_TRUE(log.empty()) << log.texts().front();
    }
  }
}

TEST_F(LevelTableTest, LookupsAnswerSafelyOutsideTheTable) {
  LevelInfoManager& table =
      load("1 1 Fairy 0 0 0 1 0 1 2 0 2 3 0 0 4 0 0 5 0 0 6 0 3 7 0 2 -1 -1 9 9 City -1 -1 0");
  // Map 1 has nodes 0 to 7, so only index 7 is its end. A map that isn't in the table counts as
  // ended too.
  EXPECT_FALSE(table.isLevelEnd(1, 6));
  EXPECT_TRUE(table.isLevelEnd(1, 7));
  EXPECT_TRUE(table.isLevelEnd(2, 0));
  EXPECT_TRUE(table.isLevelEnd(9, 0)) << "a map without nodes has ended";
  EXPECT_EQ(table.getLevelType(1, 6), 3);

  enginetest::LogCapture log(engine::LogLevel::Info);
  // An unknown node reads as type 0 and leaves one message naming node and map.
  EXPECT_EQ(table.getLevelType(1, 8), 0);
  EXPECT_EQ(table.getLevelType(2, 0), 0);
  EXPECT_EQ(log.count("no node 8 on map 1"), 1u);
  EXPECT_EQ(log.count("no node 0 on map 2"), 1u);
}

TEST_F(LevelTableTest, LevelNameIsTheChapterNameThenTheLevel) {
  // The names don't come from the level table, so an empty one will do.
  LevelInfoManager& table = load("");
  record().bigLevel = 3;
  record().smallLevel = 5;
  EXPECT_EQ(table.getLevelNameString(), "Space Odyssey5");

  enginetest::LogCapture log(engine::LogLevel::Info);
  record().bigLevel = 10;
  // A chapter without a name leaves just the level number and logs once.
  EXPECT_EQ(table.getLevelNameString(), "5");
  EXPECT_EQ(log.count("chapter 10"), 1u);
}

TEST_F(LevelTableTest, AMissingFileLeavesTheTableEmptyWithoutAMessage) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(LevelInfoManager::init()->size(), 0u);
  EXPECT_EQ(LevelInfoManager::getSingleton().getLevelInfo(1), nullptr);
  EXPECT_TRUE(log.empty());
}

}  // namespace
