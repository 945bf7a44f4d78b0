/*
 * Checks the store's item list, which StoreItemInfo::load rebuilds from the record's language, the
 * online parameters and the character table. The list, the character map and the number of
 * free-coin tasks are static and outlive a test, so TearDown resets them. A test sets its
 * parameters and its record first and then calls load; a later change of language reaches the
 * prices only through another load.
 */
#include <gtest/gtest.h>

#include "game/data/CharacterInfo.h"
#include "game/data/StoreItemInfo.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::StoreItemInfo;

class CatalogueTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    Corvale::MAX_CATG_FREE_COIN_NUM = 5;
    host.addAnalytics();
  }
  void TearDown() override {
    Corvale::MAX_CATG_FREE_COIN_NUM = 5;
    Corvale::CharacterInfo::m_dataMap.clear();
    StoreItemInfo::s_itemInfoArray.clear();
    RecordFixture::TearDown();
  }
  static const StoreItemInfo& at(unsigned i) { return StoreItemInfo::getStoreItemInfo(i); }
};

TEST_F(CatalogueTest, TheOfferWallAddsOneTaskOncePerRun) {
  struct Case {
    const char* wall;
    size_t size;
    int lastKind;
  };
  for (const Case& c :
       {Case{"0", 30, StoreItemInfo::KIND_FREE_SHARE}, Case{"1", 31, StoreItemInfo::KIND_FREE_WALL}}) {
    // Dropping the record and resetting the count makes this case a fresh run. Without the reset,
    // a task added for one case would still be counted in the next.
    Corvale::GameRecord::destroy();
    Corvale::MAX_CATG_FREE_COIN_NUM = 5;
    host.onlineParams["IsOpenRewardWall"] = c.wall;
    record();
    StoreItemInfo::load();
    EXPECT_EQ(StoreItemInfo::s_itemInfoArray.size(), c.size) << c.wall;
    // A rebuild in the same run (a language change) keeps the count.
    StoreItemInfo::load();
    EXPECT_EQ(StoreItemInfo::s_itemInfoArray.size(), c.size) << c.wall;
    EXPECT_EQ(StoreItemInfo::s_itemInfoArray.back().kind, c.lastKind);
    // Entry 27 is the same in both cases, so the offer wall's task goes to the end, at index 30,
    // and shifts nothing before it.
    EXPECT_EQ(at(27).kind, StoreItemInfo::KIND_FREE_FOLLOW);
    EXPECT_EQ(at(27).param, 100);
    for (unsigned i = 0; i < c.size; ++i) EXPECT_EQ(at(i).index, static_cast<int>(i));
  }
}

TEST_F(CatalogueTest, EntriesCarryTheirPricesAndTexts) {
  // Only character 8 gets a record here. It fills entry 0, while entry 11 shows character 12,
  // which has none and so gets empty texts and the warning.
  Corvale::CharacterInfo eight;
  eight.id = 8;
  eight.description = "Eight";
  eight.detailTitle = "Talent";
  eight.detailText = "Finds fast";
  Corvale::CharacterInfo::add(eight);
  // The translated coin text carries a %s for which no value exists. Passed to printf as it
  // stands, it would read an argument that was never given, so the result must keep it as plain
  // text.
  loadLocale(
      "\"Reverse Clock can add 20s extra time\" = \"clock text\"\n\"Get %d Coins\" = \"%d coins, "
      "%s\"\nEnd\n");
  record().language = 0;
  enginetest::LogCapture log(engine::LogLevel::Warning);
  StoreItemInfo::load();
  // The characters: texts from the character table, or empty with a log line.
  EXPECT_EQ(at(0).icon, "UI/p8/small8.png");
  EXPECT_EQ(at(0).description, "Eight");
  EXPECT_EQ(at(0).detailTitle, "Talent");
  EXPECT_EQ(at(0).detailText, "Finds fast");
  EXPECT_EQ(at(0).param, 1);
  EXPECT_EQ(at(11).icon, "UI/p8/small12.png");
  EXPECT_EQ(at(11).price, 99998);
  EXPECT_EQ(at(11).description, "");
  EXPECT_TRUE(log.contains("character 12 has no record"));
  // The clock, singly and in its bundle.
  EXPECT_EQ(at(13).price, 300);
  EXPECT_EQ(at(13).param, 1);
  EXPECT_EQ(at(18).icon, "UI/p8/Icon_clock.png");
  // The bundle costs five single clocks, 5 x 300 = 1500, and gives six.
  EXPECT_EQ(at(18).price, 1500);
  EXPECT_EQ(at(18).param, 6);
  EXPECT_EQ(at(18).description, "clock text\n(Buy 5 get 1 free)");
  // Coin packs: the translated text is filled safely.
  EXPECT_EQ(at(22).kind, StoreItemInfo::KIND_COIN_PACK);
  EXPECT_EQ(at(22).param, 5000);
  EXPECT_EQ(at(22).description, "5000 coins, %s");
  EXPECT_FLOAT_EQ(at(22).price, 0.99f);
  EXPECT_FLOAT_EQ(at(26).price, 19.99f);
  // Simplified Chinese prices in yuan.
  record().language = 1;
  StoreItemInfo::load();
  EXPECT_FLOAT_EQ(at(22).price, 6);
  EXPECT_FLOAT_EQ(at(26).price, 128);
  EXPECT_EQ(at(26).param, 130000);
}

}  // namespace
