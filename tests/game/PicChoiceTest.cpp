/*
 * Checks which pictures the picture table hands out: for random draws, for coin level treasures,
 * for a goal asked by name and for a given cell box. The fixture puts frames into the catalogue,
 * loads a small table over them and then chooses the level's packs; tests narrow those packs or
 * change the chapter before they ask for a picture. Random choices are steered by queued integers,
 * taken in order, or run over many fixed seeds where only the range of results matters. The table
 * is a singleton, so each test has to set the packs and level it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/DataInit.h"
#include "game/play/GameWorld.h"
#include "tests/game/PicTableFixture.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::PicInfo;
using Corvale::PicInfoManager;

// A live world of a given level type.
class TypedWorld : public Corvale::GameWorld {
 public:
  // Set in the body, because a derived constructor cannot name a base class member in its own
  // initializer list.
  explicit TypedWorld(Corvale::LevelInfo::LevelType type) { m_levelType = type; }
};

// The normal pack P2 (pack id 1) with the apple and the pear, the empty pack
// P3, P4 with the bus; the chapter pack P13 (pack id 12) of chapter 1 with
// the wand, and P14 of chapter 2 without pictures.
class PicChoiceTest : public gametest::PicTableFixture {
 protected:
  // The frames go in before load, since the kinds' cell boxes come from frame sizes, and the
  // level's packs are chosen last, from the list just loaded. In that list the first line holds
  // the normal pack ids and the second the chapter packs in chapter order, so chapter 1 takes 12
  // and chapter 2 takes 13.
  void SetUp() override {
    PicTableFixture::SetUp();
    addFrame("P2", "apple", 100, 100);
    addFrame("P2", "pear", 100, 100);
    addFrame("P4", "bus", 128, 64);
    addFrame("P13", "wand", 64, 192);
    load("P2_apple 苹果 | 水果 0\nP2_pear 梨 | 水果 0\nP4_bus 公共汽车 0\nP13_wand 魔杖 0\nEnd\n",
         "1 2 3 \n12 13 \nEnd\n");
    table().initLimitTexture(8);
  }
  static PicInfoManager& table() { return PicInfoManager::getSingleton(); }
  static PicInfo* kind(int index) { return table().getPicInfoArray()[index]; }
  static PicInfo* special(Corvale::PicObjType type) { return table().getSpecialGoalPic(type); }
  // The kind a normal draw gives with these queued int draws.
  static PicInfo* draw(std::vector<int> ints, bool nearStart = false, bool mostlyNormal = false) {
    // Draws left over from an earlier check would be taken first and shift the values queued here.
    // With {90, 32}, 90 picks the group of special pictures and 32 the kind within it.
    clearQueuedRandomDraws();
    queueRandomInts(ints);
    return table().getRandomPic(nearStart, mostlyNormal);
  }

  // Positions in the catalogue, not pack ids: the six special kinds take 0 to 5 and the pictures
  // follow in the order of the loaded text, so reordering that text means changing these.
  static constexpr int kApple = 6, kPear = 7, kBus = 8, kWand = 9;
  enginetest::FrameDriver driver;
};

// The key is the longer side times 100, plus the smaller reduced side times 10, plus the larger
// one. A box of 6 x 4 reduces to 3:2 and gives 600 + 20 + 3 = 623; 2 x 3 and 3 x 2 both give 323,
// so orientation is lost.
TEST(PicChoiceIndexTest, BoxesAreKeyedByLongerSideAndReducedProportion) {
  setIphoneScreenSizeResource();
  const struct {
    int w, h, s, index;
  } cases[] = {{4, 2, 4, 412}, {2, 3, 3, 323}, {3, 3, 3, 311},
               {6, 4, 6, 623}, {8, 4, 8, 812}, {3, 2, 3, 323}};
  for (const auto& c : cases) {
    EXPECT_EQ(PicInfoManager::getWidthHeightIndex(c.w, c.h, c.s), c.index) << c.w << " x " << c.h;
  }
}

TEST_F(PicChoiceTest, EveryKindIsIndexedByItsCellBox) {
  // 100 x 100: 3 x 3; the bus 128 x 64: 4 x 2; the wand 64 x 192: 2 x 6; the specials 2 x 2.
  const std::multimap<int, PicInfo*>& index = table().getWHIndexMap();
  ASSERT_EQ(index.size(), 10u);
  auto entries = [&](int key) {
    std::vector<PicInfo*> kinds;
    // A multimap keeps entries of equal key in insertion order, so the expected lists can name the
    // kinds in catalogue order.
    for (auto [it, end] = index.equal_range(key); it != end; ++it) kinds.push_back(it->second);
    return kinds;
  };
  EXPECT_EQ(entries(211).size(), 6u);
  EXPECT_EQ(entries(211).front(), special(Corvale::PIC_OBJ_COIN)) << "in insertion order";
  EXPECT_EQ(entries(311), (std::vector<PicInfo*>{kind(kApple), kind(kPear)}));
  EXPECT_EQ(entries(412), std::vector<PicInfo*>{kind(kBus)});
  EXPECT_EQ(entries(613), std::vector<PicInfo*>{kind(kWand)});
}

TEST_F(PicChoiceTest, TheLevelsPacksAreDrawnFromTheFrontOfTheList) {
  auto packs = [](int count) {
    std::string line;
    for (int i = 1; i <= count; ++i) line += std::to_string(i) + " ";
    return line + "\n";
  };
  // Fewer packs than wanted: all, in file order.
  load("", packs(6));
  table().initLimitTexture(8);
  EXPECT_EQ(table().getLimitPackIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // Each draw is taken modulo the packs left.
  load("", packs(4));
  // From packs 1 2 3 4, 3 % 4 takes position 3, pack 4; from 1 2 3, 3 % 3 takes pack 1; from 2 3,
  // 3 % 2 takes pack 3. A taken pack leaves the list, which keeps the picks distinct.
  queueRandomInts({3, 3, 3});
  table().initLimitTexture(3);
  EXPECT_EQ(table().getLimitPackIds(), (std::vector<int>{4, 1, 3}));

  const struct {
    int packs;
    int highestPosition;  // the last position of the list a pick can come from
  } lists[] = {{19, 15}, {11, 10}};
  // With 19 packs and 8 wanted, picks stop at position 15, so packs 17 to 19 never appear; with 11
  // packs the whole list is in reach.
  for (const auto& list : lists) {
    load("", packs(list.packs));
    std::set<int> everPicked;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      setRandomFixedSeed(seed);
      setRandomSeedByTime();
      table().initLimitTexture(8);
      const std::vector<int>& limit = table().getLimitPackIds();
      ASSERT_EQ(limit.size(), 8u) << seed;
      EXPECT_EQ(std::set<int>(limit.begin(), limit.end()).size(), 8u) << "distinct, seed " << seed;
      everPicked.insert(limit.begin(), limit.end());
    }
    // Pack ids equal positions + 1 here.
    EXPECT_EQ(*everPicked.rbegin(), list.highestPosition + 1) << list.packs << " packs";
    if (list.packs == 11) {
      EXPECT_EQ(everPicked.size(), 11u) << "every pack can be picked";
    }
  }
  clearRandomFixedSeed();

  table().initLimitTextureWithCurrentIDArray({3, 1});
  EXPECT_EQ(table().getLimitPackIds(), (std::vector<int>{3, 1}));
}

// By default a first draw below 70 gives a normal picture, 70 to 89 the chapter's and 90 to 100 a
// special one. Near the start the normal share ends at 49 instead. When mostly normal, only 100 is
// special, and this wins over nearStart, as the last row shows.
TEST_F(PicChoiceTest, TheFirstDrawSplitsNormalChapterAndSpecialPictures) {
  table().initLimitTextureWithCurrentIDArray({1});
  const struct {
    int r;
    bool nearStart, mostlyNormal;
    int expected;  // a catalogue position; -1 the special kind of the second draw 0 (coin)
  } cases[] = {
      {0, false, false, kApple}, {69, false, false, kApple}, {70, false, false, kWand},
      {89, false, false, kWand}, {90, false, false, -1},     {100, false, false, -1},
      {49, true, false, kApple}, {50, true, false, kWand},   {89, true, false, kWand},
      {99, false, true, kApple}, {100, false, true, -1},     {99, true, true, kApple},
  };
  for (const auto& c : cases) {
    // The pack, then the picture within it; the special kinds' draw is 0.
    PicInfo* got = draw({c.r, 0, 0}, c.nearStart, c.mostlyNormal);
    PicInfo* expected = c.expected < 0 ? special(Corvale::PIC_OBJ_COIN) : kind(c.expected);
    EXPECT_EQ(got, expected) << "r " << c.r << " nearStart " << c.nearStart << " mostlyNormal "
                             << c.mostlyNormal;
  }
  // The third draw is the position within the pack, so 1 gives the second picture of pack 1.
  EXPECT_EQ(draw({0, 0, 1}), kind(kPear));
}

// The second draw runs from 0 to 100: 0 is the coin, 1 to 31 dirt, 32 to 64 the bomb, 65 to 97 the
// chest. The values 98 (time) and 99 and 100 (bean) depend on conditions and fall back to dirt
// when these are not met.
TEST_F(PicChoiceTest, TheSpecialKindsByTheSecondDraw) {
  testsupport::FakeHost host;
  host.addAnalytics();
  const struct {
    int s;
    Corvale::PicObjType kind;
  } fixed[] = {{0, Corvale::PIC_OBJ_COIN},  {1, Corvale::PIC_OBJ_DIRT},  {31, Corvale::PIC_OBJ_DIRT},
               {32, Corvale::PIC_OBJ_BOMB}, {64, Corvale::PIC_OBJ_BOMB}, {65, Corvale::PIC_OBJ_CHEST},
               {97, Corvale::PIC_OBJ_CHEST}};
  for (const auto& c : fixed) EXPECT_EQ(draw({90, c.s}), special(c.kind)) << c.s;

  // Time only in a level of a type other than two players (7) and online VS (8).
  EXPECT_EQ(draw({90, 98}), special(Corvale::PIC_OBJ_DIRT)) << "no world";
  for (int type : {0, 1, 6, 7, 8}) {
    // The world is not passed to the table, which still reacts to its type while it lives.
    // Releasing it in each round leaves the next type as the only world.
    TypedWorld* world = new TypedWorld(type);
    const bool clocked = type != 7 && type != 8;
    EXPECT_EQ(draw({95, 98}), special(clocked ? Corvale::PIC_OBJ_TIME : Corvale::PIC_OBJ_DIRT)) << type;
    world->release();
  }

  // The bean with "GamblingNew" 1 and the slot machine unlocked only.
  const struct {
    const char* gambling;
    bool locked;
    Corvale::PicObjType kind;
  } beans[] = {{"1", false, Corvale::PIC_OBJ_BEAN},
               {"1", true, Corvale::PIC_OBJ_DIRT},
               {"0", false, Corvale::PIC_OBJ_DIRT},
               {"", false, Corvale::PIC_OBJ_DIRT}};
  for (const auto& c : beans) {
    host.onlineParams["GamblingNew"] = c.gambling;
    Corvale::s_isLockGambling = c.locked;
    for (int s : {99, 100}) {
      EXPECT_EQ(draw({100, s}), special(c.kind)) << "GamblingNew " << c.gambling << " locked " << c.locked;
    }
  }
  // This flag is a global that outlives the test, so it is put back to locked for the tests that
  // follow.
  Corvale::s_isLockGambling = true;
}

// A first draw below 30 is a coin at once. Otherwise the second draw decides: up to 1 the coin, 2
// to 29 dirt, 30 to 62 the bomb, from 63 the chest. Neither time nor bean is expected here.
TEST_F(PicChoiceTest, CoinLevelTreasures) {
  const struct {
    int r, s;
    Corvale::PicObjType kind;
  } cases[] = {
      {0, -1, Corvale::PIC_OBJ_COIN},  {29, -1, Corvale::PIC_OBJ_COIN},  {30, 1, Corvale::PIC_OBJ_COIN},
      {30, 2, Corvale::PIC_OBJ_DIRT},  {100, 29, Corvale::PIC_OBJ_DIRT}, {30, 30, Corvale::PIC_OBJ_BOMB},
      {30, 62, Corvale::PIC_OBJ_BOMB}, {30, 63, Corvale::PIC_OBJ_CHEST}, {30, 100, Corvale::PIC_OBJ_CHEST}};
  for (const auto& c : cases) {
    clearQueuedRandomDraws();
    queueRandomInts({c.r, c.s});
    EXPECT_EQ(table().getRandomTresure(), special(c.kind)) << c.r << " " << c.s;
  }
  EXPECT_EQ(table().getSpecialGoalPic(0), nullptr);
  EXPECT_EQ(table().getSpecialGoalPic(7), nullptr);
  EXPECT_EQ(table().getSpecialGoalPic(Corvale::PIC_OBJ_BEAN), kind(5));
}

TEST_F(PicChoiceTest, KindsAllowedInTheLevelAndTheReplacementByCellBox) {
  table().initLimitTextureWithCurrentIDArray({3});
  EXPECT_TRUE(table().isPicInfoInChoose(kind(kBus)));
  EXPECT_FALSE(table().isPicInfoInChoose(kind(kApple)));
  EXPECT_TRUE(table().isPicInfoInChoose(kind(kWand))) << "chapter 1's pack";
  EXPECT_TRUE(table().isPicInfoInChoose(special(Corvale::PIC_OBJ_BOMB)));
  EXPECT_FALSE(table().isPicInfoInChoose(special(Corvale::PIC_OBJ_TIME)));
  // The level id chooses the chapter and with it the one chapter pack that counts as allowed; the
  // normal packs stay as they were set.
  table().setLevelID(2);
  EXPECT_FALSE(table().isPicInfoInChoose(kind(kWand))) << "chapter 2's pack is P14";
  table().setLevelID(1);

  // A key of one kind: that kind when allowed.
  EXPECT_EQ(table().getPicInfoByWH(4, 2, kind(kBus)), kind(kBus));
  EXPECT_EQ(table().getPicInfoByWH(2, 4, nullptr), kind(kBus)) << "turned boxes share the key";
  EXPECT_EQ(table().getPicInfoByWH(2, 6, nullptr), kind(kWand));
  EXPECT_EQ(table().getPicInfoByWH(5, 5, nullptr), nullptr) << "no kind";
  // Neither 3 x 3 kind is allowed: the walk tests one more entry, past the
  // key into the next one (the bus, 412), from either start.
  for (int start : {0, 1}) {
    queueRandomInts({start});
    EXPECT_EQ(table().getPicInfoByWH(3, 3, nullptr), kind(kBus)) << start;
  }
  table().initLimitTextureWithCurrentIDArray({1});
  for (int start : {0, 1}) {
    queueRandomInts({start});
    EXPECT_EQ(table().getPicInfoByWH(3, 3, nullptr), kind(start == 0 ? kApple : kPear)) << start;
  }
  // A key with a single kind does not walk on: the next entry, the wand at 613, would be allowed
  // in chapter 1, yet the result is null.
  EXPECT_EQ(table().getPicInfoByWH(4, 2, nullptr), nullptr) << "the bus's pack is not in the level";
}

// An empty pack starts where the next one does, so the draw falls on the position just before it.
// Ids outside the table, here 0 and 21, give null instead.
TEST_F(PicChoiceTest, APackWithoutPicturesGivesTheKindBeforeIt) {
  EXPECT_EQ(table()._getRandomPicFromID(2), kind(kPear)) << "the last of pack 1";
  EXPECT_EQ(table()._getRandomPicFromID(3), kind(kBus));
  EXPECT_EQ(table()._getRandomPicFromID(12), kind(kWand));
  EXPECT_EQ(table()._getRandomPicFromID(0), nullptr);
  EXPECT_EQ(table()._getRandomPicFromID(21), nullptr);
  load("", "1 \n");
  EXPECT_EQ(table()._getRandomPicFromID(1), special(Corvale::PIC_OBJ_BEAN)) << "none before: the bean";
}

// Which pack is tried first is random, so the seeds show that the answer does not depend on it.
// Only a picture's first tag is matched.
TEST_F(PicChoiceTest, GoalPicturesComeFromTheChaptersPackOrALevelPack) {
  table().initLimitTextureWithCurrentIDArray({1, 2, 3});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    setRandomFixedSeed(seed);
    setRandomSeedByTime();
    EXPECT_EQ(table().getGoalPic("魔杖"), kind(kWand)) << seed;
    EXPECT_EQ(table().getGoalPic("公共汽车"), kind(kBus)) << "tried until found, seed " << seed;
    PicInfo* fruit = table().getGoalPic("苹果");
    EXPECT_EQ(fruit, kind(kApple)) << seed;
    EXPECT_EQ(table().getGoalPic("水果"), nullptr) << "secondary tags are never goal pictures";
  }
  clearRandomFixedSeed();

  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(table().getGoalPic("狮子"), nullptr);
  EXPECT_EQ(log.count("can't find 狮子", engine::LogLevel::Warning), 1u);
  EXPECT_EQ(log.count("", engine::LogLevel::Warning), 1u);
  // Without level packs the chapter's pack is still searched, so the wand is found and the apple
  // is not.
  table().initLimitTextureWithCurrentIDArray({});
  EXPECT_EQ(table().getGoalPic("魔杖"), kind(kWand));
  EXPECT_EQ(table().getGoalPic("苹果"), nullptr);
}

TEST_F(PicChoiceTest, WithoutLevelPacksTheChaptersPackStandsInAndOutsideTheChaptersNothing) {
  table().initLimitTextureWithCurrentIDArray({});
  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(draw({0}), kind(kWand));
  EXPECT_EQ(draw({69}), kind(kWand));
  EXPECT_EQ(log.count("no packs of normal pictures", engine::LogLevel::Warning), 1u) << "once a level";
  // Changing the level allows the warning again. The log spans both levels, so the count below is
  // 2 in total.
  table().setLevelID(2);
  EXPECT_EQ(draw({0}), nullptr) << "chapter 2's pack has no pictures";
  EXPECT_EQ(draw({70}), kind(kWand)) << "the kind before the empty pack, as for any draw of a pack";
  EXPECT_EQ(log.count("no packs of normal pictures", engine::LogLevel::Warning), 2u);

  // Chapter 9 has no special pack: nothing from it, and no crash.
  table().setLevelID(9);
  // Only the chapter share of the draw is lost: 70 gives null, while 0 still reaches the normal
  // pack 1.
  table().initLimitTextureWithCurrentIDArray({1});
  EXPECT_EQ(table().getRandomSpecialPic(), nullptr);
  EXPECT_EQ(draw({70}), nullptr);
  EXPECT_EQ(draw({0, 0, 0}), kind(kApple));
  EXPECT_FALSE(table().isPicInfoInChoose(kind(kWand)));
  EXPECT_EQ(table().getGoalPic("魔杖"), nullptr);
  EXPECT_EQ(table().getGoalPic("苹果"), kind(kApple));
  table().setLevelID(0);
  EXPECT_EQ(table().getRandomSpecialPic(), nullptr);
}

}  // namespace
