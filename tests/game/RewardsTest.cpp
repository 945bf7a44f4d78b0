/*
 * Checks what reward strings, platform callbacks and coin purchases do to the player record, and
 * that the result reaches the save. A test acts through GetRewardHelper, a free function or a
 * pop-up, then reads back with saved(), which reloads the record, so a change left only in memory
 * fails. The host's string and int maps act as the platform's key store, and its call list holds
 * the toasts. Coin pack rows link the catalogue to purchases: coinPackRow turns a store entry into
 * the row that buyCoinSuccess takes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/CharacterInfo.h"
#include "game/data/DataInit.h"
#include "game/data/GetRewardHelper.h"
#include "game/data/OneOffRewards.h"
#include "game/data/StoreItemInfo.h"
#include "game/panels/RewardHelpUI.h"
#include "tests/game/PanelHost.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GetRewardHelper;
using Corvale::GetRewardItem;
using Corvale::ModuleUI;
using Corvale::PlayerRecord;

class RewardsTest : public gametest::RecordFixture {
 protected:
  // The scene must exist before the pop-up host is added to it, and ModuleUI before that host
  // becomes its parent layer. TotalChargeNum is global and would carry over from an earlier test,
  // so it starts at 0. The clock is pinned to day 123, the value the purchase test expects in
  // LastRechargeDay.
  void SetUp() override {
    RecordFixture::SetUp();
    engine::Scene* scene = driver.start();
    setScreenProfileByFrame();
    ModuleUI::create();
    gametest::PanelHost* h = gametest::PanelHost::create();
    scene->addChild(h);
    ModuleUI::setParentLayer(h);
    host.addMethod(testsupport::FakeHost::kGameHelper, "showAndroidToast", "(Ljava/lang/String;)V");
    Corvale::TotalChargeNum = 0;
    engine::setClockSource([] {
      engine::ClockReading reading;
      reading.local.dayOfYear = 123;
      return reading;
    });
  }
  // The clock source, character map and gambling lock outlive the fixture, so they are put back
  // here; otherwise an added character or a lucky spin would leak into the next test.
  void TearDown() override {
    ModuleUI::destroy();
    engine::setClockSource({});
    Corvale::CharacterInfo::m_dataMap.clear();
    Corvale::s_isLockGambling = true;
    RecordFixture::TearDown();
  }
  // The record as the save file holds it.
  PlayerRecord& saved() {
    // This is the same object the tests already hold, so references taken earlier see the reloaded
    // values too. init() wipes unsaved changes before the loads.
    PlayerRecord& r = record();
    r.init();
    r.load();
    r.loadSocialData();
    return r;
  }
  std::vector<std::string> toasts() const { return host.callLines("showAndroidToast"); }
  // Null covers both cases: no UI is open, or the current one is of another type.
  Corvale::RewardHelpUI* openPopup() const {
    return ModuleUI::hasUI() ? dynamic_cast<Corvale::RewardHelpUI*>(ModuleUI::getCurrentUI()) : nullptr;
  }

  enginetest::FrameDriver driver;
};

TEST_F(RewardsTest, ParseReadsItemsUpToTheTail) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, int>> items;
  };
  // The text after the last '+' is dropped as the tail, so "eye_2+time_3End" yields only eye.
  // Counts allow leading blanks and trailing text: "x" gives 0, " 7kg" gives 7, and 99999999999
  // stops at INT_MAX.
  for (const Case& c : {
           Case{"coin_5000+restart_5+eye_5+time_5+End",
                {{"coin", 5000}, {"restart", 5}, {"eye", 5}, {"time", 5}}},
           Case{"eye_2+time_3End", {{"eye", 2}}},
           Case{"End", {}},
           Case{"eye_x+coin_ 7kg+End", {{"eye", 0}, {"coin", 7}}},
           Case{"coin_99999999999+End", {{"coin", INT_MAX}}},
       }) {
    std::vector<GetRewardItem> items;
    EXPECT_EQ(GetRewardHelper::parseReward(c.text, items), static_cast<int>(c.items.size())) << c.text;
    std::vector<std::pair<std::string, int>> got;
    for (const GetRewardItem& item : items) got.emplace_back(item.name, item.count);
    EXPECT_EQ(got, c.items) << c.text;
  }
}

TEST_F(RewardsTest, RewardStringsReachTheSavedRecord) {
  Corvale::CharacterInfo seven;
  seven.id = 7;
  Corvale::CharacterInfo::add(seven);
  Corvale::CharacterInfo ninetyNine;
  ninetyNine.id = 99;
  Corvale::CharacterInfo::add(ninetyNine);
  struct Case {
    const char* text;
    uint32_t coins, eye, time, clean, bomb, reborn;
    std::vector<int> characters;
    const char* logged;
  };
  // A fresh record has 500 coins, 5 of each item and 3 hearts.
  for (const Case& c : {
           // "restart" feeds rebornNum (3 + 5 = 8) and "clear" feeds cleanNum (5 + 2 = 7), in
           // upper or lower case. An unknown name or a negative count costs only its own item:
           // after eye_-3, time_2 still raises timeNum to 7.
           Case{"coin_5000+restart_5+eye_5+time_5+End", 5500, 10, 10, 5, 5, 8, {}, nullptr},
           Case{"Eye_1+Clear_2+Time_3+Restart_4+End", 500, 6, 8, 7, 5, 7, {}, nullptr},
           Case{"Restart_1+Eye_2+Time_3+Clear_4+End", 500, 7, 8, 9, 5, 4, {}, nullptr},
           Case{"bomb_2+coin_1+End", 501, 5, 5, 5, 7, 3, {}, nullptr},
           Case{"eye_-3+time_2+End", 500, 5, 7, 5, 5, 3, {}, "negative count -3"},
           Case{"coin_99999999999+End", 500u + INT_MAX, 5, 5, 5, 5, 3, {}, "outside the int range"},
           Case{"eye_1+gem_5+time_1+End", 500, 6, 6, 5, 5, 3, {}, nullptr},
           Case{"EYE_1+CoIn_10+End", 510, 6, 5, 5, 5, 3, {}, nullptr},
           Case{"char_7+End", 500, 5, 5, 5, 5, 3, {7}, nullptr},
           Case{"char_99+char_0+End", 500, 5, 5, 5, 5, 3, {}, "character 99 is no player character"},
       }) {
    SCOPED_TRACE(c.text);
    // init() resets memory only; the file still holds the previous case. So "char_99+char_0",
    // which follows a saved {7}, reads back an empty list only if the reward call saved although
    // it granted nothing.
    record().init();
    {
      enginetest::LogCapture log(engine::LogLevel::Warning);
      GetRewardHelper::getRewardToUser(c.text);
      EXPECT_TRUE(c.logged == nullptr || log.contains(c.logged));
    }
    const PlayerRecord& r = saved();
    EXPECT_EQ(r.coins, c.coins);
    EXPECT_EQ(r.eyeNum, c.eye);
    EXPECT_EQ(r.timeNum, c.time);
    EXPECT_EQ(r.cleanNum, c.clean);
    EXPECT_EQ(r.bombNum, c.bomb);
    EXPECT_EQ(r.rebornNum, c.reborn);
    EXPECT_EQ(r.characters, c.characters);
  }
  // A character already owned changes nothing.
  PlayerRecord& r = record();
  r.characters = {3, 7};
  GetRewardHelper::getRewardToUser("char_7+End");
  EXPECT_EQ(saved().characters, (std::vector<int>{3, 7}));
}

TEST_F(RewardsTest, TheLuckySpinUnlocksTheSlotMachine) {
  record();
  GetRewardHelper::getRewardToUser("luckyspin_1+End");
  EXPECT_FALSE(Corvale::s_isLockGambling);
  EXPECT_EQ(host.ints["xxretsd2"], 10);
}

TEST_F(RewardsTest, FreeCoinOffersPayOnePerReturnAndSave) {
  record();
  // Three offers are open at once, yet a call pays just one, in the order rating, follow, trailer:
  // 500 + 100 + 100 + 50 = 750. The fourth call finds nothing left and shows no toast.
  host.strings["hasRate"] = "1";
  host.strings["hasFollow"] = "1";
  host.strings["hasWatch"] = "1";
  struct Step {
    uint32_t coins;
    const char* toast;
  };
  for (const Step& s :
       {Step{600, "Thanks for your rating,Send you 100 coins"},
        Step{700, "Thanks for following us,Send you 100 coins"},
        Step{750, "Thanks for watching game trailer,Send you 50 coins"}, Step{750, nullptr}}) {
    host.clearCalls();
    Corvale::checkBeginSendCoin();
    EXPECT_EQ(saved().coins, s.coins);
    EXPECT_EQ(toasts(), s.toast
                            ? std::vector<std::string>{std::string("showAndroidToast(\"") + s.toast + "\")"}
                            : std::vector<std::string>{});
  }
  // Despite their names, the NotSendCoin keys hold "1" once an offer has been paid.
  EXPECT_EQ(host.strings["hasRate"], "0");
  EXPECT_EQ(host.strings["kRatedNotSendCoin"], "1");
  EXPECT_EQ(host.strings["kFollowedNotSendCoin"], "1");
  EXPECT_EQ(host.strings["kWatchedVideoNotSendCoin"], "1");
  // Paid once per installation, whatever the player does again.
  host.strings["hasRate"] = "1";
  Corvale::checkBeginSendCoin();
  EXPECT_EQ(saved().coins, 750u);
}

TEST_F(RewardsTest, SharesCountAndOnlyTheFirstShopSharePays) {
  record();
  Corvale::sendWeiboLogicOnSendSuccess(1);
  Corvale::sendWeiboLogicOnSendSuccess(1);
  EXPECT_EQ(saved().coins, 550u);
  EXPECT_EQ(toasts().size(), 1u);
  host.clearCalls();
  Corvale::sendWeiboLogicOnSendSuccess(2);
  // The bytes EF BC 8C are a full-width comma in UTF-8. The escape ends where it should because
  // the next letter, s, is no hex digit.
  EXPECT_EQ(toasts(), std::vector<std::string>{
                          "showAndroidToast(\"Thanks for sharing the game\xEF\xBC\x8Csend you 2 coins!\")"});
  EXPECT_EQ(saved().coins, 550u);
  EXPECT_EQ(host.ints["shareCount"], 3);
  // Unpaid shares count too, which made 3 above. From 49, the next share is the 50th and reaches
  // the achievement.
  host.ints["shareCount"] = 49;
  enginetest::LogCapture log(engine::LogLevel::Info);
  Corvale::sendWeiboLogicOnSendSuccess(0);
  EXPECT_TRUE(log.contains("unlock Achievement:grp.shareGame50"));
}

TEST_F(RewardsTest, PurchasesPayTheirPackAndKeepTheTier) {
  writeSounds({"buy5000.wav"});
  Corvale::AudioEngine::create()->loadSound("buy5000.wav", 204);
  PlayerRecord& r = record();
  r.language = 0;  // the dollar list
  Corvale::buyCoinSuccess(2);
  EXPECT_EQ(saved().coins, 5500u);
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"buy5000.wav"});
  // The first purchase opens the top-up gift, which grants nothing.
  Corvale::RewardHelpUI* gift = openPopup();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->getRewardString(), "");
  EXPECT_EQ(host.ints["LastRechargeDay"], 123);
  EXPECT_EQ(host.strings["HasCharged"], "1");
  ModuleUI::clearAllWindow();

  // Starting again from 0 leaves out the row 2 purchase, so the total at the end covers rows 1, 3
  // and 6 only: 3 + 12 + 125 = 140.
  Corvale::TotalChargeNum = 0;
  struct Step {
    int row;
    int tier;
  };
  for (const Step& s : {Step{1, 6}, Step{3, 24}, Step{6, 24}}) {
    Corvale::buyCoinSuccess(s.row);
    EXPECT_EQ(host.ints["MaxChargeNum"], s.tier) << s.row;
  }
  EXPECT_FALSE(ModuleUI::hasUI());
  const uint32_t coins = saved().coins;
  // 7 differs from the tiers seen above, so a refused purchase that still wrote a tier would show.
  host.ints["MaxChargeNum"] = 7;
  for (int row : {9, -1, 7}) {
    enginetest::LogCapture log(engine::LogLevel::Warning);
    Corvale::buyCoinSuccess(row);
    EXPECT_TRUE(log.contains("pack " + std::to_string(row) + " is outside 0 to 6"));
  }
  EXPECT_EQ(saved().coins, coins);
  EXPECT_EQ(host.ints["MaxChargeNum"], 7);
  EXPECT_EQ(Corvale::TotalChargeNum, 3 + 12 + 125);
}

TEST_F(RewardsTest, CataloguePacksBuyTheirOwnRow) {
  record();
  Corvale::StoreItemInfo::load();
  const int rows[] = {2, 3, 4, 5, 6};
  for (unsigned entry = 22; entry <= 26; ++entry)
    EXPECT_EQ(Corvale::StoreItemInfo::coinPackRow(Corvale::StoreItemInfo::getStoreItemInfo(entry)),
              rows[entry - 22]);
  EXPECT_EQ(Corvale::StoreItemInfo::coinPackRow(Corvale::StoreItemInfo::getStoreItemInfo(12)), -1);
  // The small payments start at 750 coins: row 0.
  Corvale::StoreItemInfo small = Corvale::StoreItemInfo::getStoreItemInfo(22);
  // The row follows from param: the same entry moves from row 2 to row 0 when only this field
  // changes.
  small.param = 750;
  EXPECT_EQ(Corvale::StoreItemInfo::coinPackRow(small), 0);
  Corvale::buyCoinSuccess(Corvale::StoreItemInfo::coinPackRow(Corvale::StoreItemInfo::getStoreItemInfo(26)));
  EXPECT_EQ(saved().coins, 500u + 130000u);
}

TEST_F(RewardsTest, TheBindRewardIsPaidAtOnceAndOnlyOnce) {
  record();
  Corvale::bindWeiboSuccess();
  // Paid and saved before the pop-up shows.
  const PlayerRecord& r = saved();
  // The grant equals "coin_5000+restart_5+eye_5+time_5+End": 500 + 5000 coins, 3 + 5 reborns, 5 +
  // 5 eyes and times. The pop-up's own reward string is empty, so closing it has nothing more to
  // pay.
  EXPECT_EQ(r.coins, 5500u);
  EXPECT_EQ(r.rebornNum, 8u);
  EXPECT_EQ(r.eyeNum, 10u);
  EXPECT_EQ(r.timeNum, 10u);
  EXPECT_EQ(host.ints["hz2sbi32wb"], 1);
  Corvale::RewardHelpUI* popup = openPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getRewardType(), 4);
  EXPECT_EQ(popup->getButtonMode(), 1);
  EXPECT_EQ(popup->getIcons().size(), 4u);
  EXPECT_EQ(popup->getRewardString(), "");
  // The back key closes it; the reward stays.
  driver.backKey();
  driver.frames(30);
  EXPECT_FALSE(ModuleUI::hasUI());
  EXPECT_EQ(saved().coins, 5500u);
  // A second bind opens nothing and pays nothing; it stores the key again.
  ASSERT_EQ(saved().bindRewardGiven, 1);
  host.ints.erase("hz2sbi32wb");
  Corvale::bindWeiboSuccess();
  EXPECT_FALSE(ModuleUI::hasUI());
  EXPECT_EQ(saved().coins, 5500u);
  EXPECT_EQ(host.ints["hz2sbi32wb"], 1);
}

TEST_F(RewardsTest, TheReceiveButtonAppliesItsRewardString) {
  record();
  engine::Node* none[1] = {nullptr};
  auto* popup = new Corvale::RewardHelpUI(1, 1, 1, none, "text", "l", "m", "r");
  popup->setRewardString("eye_2+End");
  ModuleUI::addModuleUI(popup, true);
  // The reward is paid by the press itself: 5 + 2 eyes are saved before the frames that let the
  // pop-up close.
  popup->onReceive(nullptr);
  EXPECT_EQ(saved().eyeNum, 7u);
  driver.frames(30);
  EXPECT_FALSE(ModuleUI::hasUI());
}

}  // namespace
