/*
 * Drives the player's record through purchases, experience, chapter progress, counters and its
 * key-value map, and checks the stored values, the results and the log lines. A purchase tells the
 * record's listeners a code for what changed, and the Listener here keeps the codes in order. The
 * record is created on first use and shared by the whole test, so the loops set the fields they
 * depend on again for each case. Sounds, missions and translations come from files that have to be
 * written before they are loaded.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>

#include "framework/RandomHelpers.h"
#include "game/data/GameAcitivityManager.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::PlayerRecord;

// Records the change codes it hears.
struct Listener : Corvale::PlayerRecordDelegate {
  void changeRecord(int code) override {
    // Stored before the callback runs, so a listener that removes itself in onChange has still
    // recorded the code.
    codes.push_back(code);
    if (onChange) onChange(code);
  }
  std::vector<int> codes;
  std::function<void(int)> onChange;
};

class PlayerRecordTest : public gametest::RecordFixture {};

TEST_F(PlayerRecordTest, FreshValues) {
  PlayerRecord& r = record();
  EXPECT_EQ(r.name, "NoName");
  EXPECT_EQ(r.coins, 500u);
  for (uint32_t items : {r.eyeNum, r.timeNum, r.cleanNum, r.bombNum}) EXPECT_EQ(items, 5u);
  EXPECT_EQ(r.rebornNum, 3u);
  EXPECT_EQ(r.spinNum, 0u);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.exp, 0);
  EXPECT_EQ(r.bigLevel, 1);
  EXPECT_EQ(r.smallLevel, 1);
  EXPECT_EQ(r.chapterProgress, std::vector<int>{1});
  EXPECT_EQ(r.medals, std::vector<int>(8, 3));
  EXPECT_TRUE(r.isNewPlayer);
  EXPECT_EQ(r.deviceId, "NULLAndroidDevice");
  EXPECT_EQ(r.divBigLevel, 101);
  EXPECT_EQ(r.rebornCountdown, 300);
}

TEST_F(PlayerRecordTest, Purchases) {
  writeSounds({"bought.wav", "alert.wav"});
  Corvale::AudioEngine& audio = *Corvale::AudioEngine::create();
  audio.loadSound("bought.wav", 200);
  audio.loadSound("alert.wav", 508);
  writeMissions(
      "missionID 7 talkId item maxLevel 30 paramBase 1 paramDt 0 ParamFlag 1 title Shopper "
      "description Buy_%d_items End");
  Corvale::MissionManager& missions = Corvale::MissionManager::getSingleton();
  ASSERT_TRUE(missions.loadMissionInfoFromFile());
  PlayerRecord& r = record();
  ASSERT_TRUE(missions.addMission(*missions.getMissionInfoByType(7)));
  Listener listener;
  r.addDelegate(&listener);
  // Exactly the price of one eye item: 200 leaves 0 coins, and 199 further down is refused with
  // nothing charged.
  r.coins = 200;
  EXPECT_TRUE(r.buyItem(Corvale::RECORD_EYE, 1));
  EXPECT_EQ(r.coins, 0u);
  EXPECT_EQ(r.eyeNum, 6u);
  EXPECT_EQ(listener.codes, (std::vector<int>{3, 5}));
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"bought.wav"});
  EXPECT_EQ(host.ints["b290a2lka"], 1);
  // The purchase total reaches the running "Buy %d items" mission.
  EXPECT_FALSE(Corvale::MissionManager::getSingleton().hasMission(7));
  EXPECT_EQ(Corvale::MissionManager::getSingleton().getCompletedQueue().size(), 1u);

  testsupport::sharedAudioRecord().clearCalls();
  r.coins = 199;
  EXPECT_FALSE(r.buyItem(Corvale::RECORD_EYE, 1));
  EXPECT_EQ(r.coins, 199u);
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"alert.wav"});

  // The quick price is the shop price times the factor: 200 x 1.2 = 240 for an eye item. With a
  // factor of 0, below 0 or NaN the charge is that of 1.2: a time item costs 360 under both 1.2
  // and 0.
  struct Quick {
    float factor;
    Corvale::RecordType kind;
    uint32_t charged;
  };
  for (const Quick& q : {Quick{1.2f, Corvale::RECORD_TIME, 360}, Quick{1.25f, Corvale::RECORD_BOMB, 100},
                         Quick{0.0f, Corvale::RECORD_TIME, 360}, Quick{-3.0f, Corvale::RECORD_CLEAN, 120},
                         Quick{std::numeric_limits<float>::quiet_NaN(), Corvale::RECORD_EYE, 240}}) {
    Corvale::FAST_BUY_COIN_K = q.factor;
    r.coins = 1000;
    const uint32_t timeBefore = r.timeNum;
    // This call takes the coins at once when it returns true. The item itself is not added, which
    // the unchanged timeNum shows.
    EXPECT_TRUE(r.canBuyItem(q.kind, 1)) << q.factor;
    EXPECT_EQ(r.coins, 1000u - q.charged) << q.factor;
    EXPECT_EQ(r.timeNum, timeBefore);
  }
  enginetest::LogCapture log(engine::LogLevel::Info);
  r.coins = 1000;
  EXPECT_FALSE(r.buyItem(Corvale::RECORD_EYE, 0));
  EXPECT_FALSE(r.buyItem(Corvale::RECORD_EYE, -4));
  EXPECT_FALSE(r.canBuyItem(Corvale::RECORD_EYE, 0));
  EXPECT_EQ(r.coins, 1000u);
  EXPECT_EQ(log.count("no purchase"), 3u);
  // A count whose price passes the int range is refused, not wrapped.
  EXPECT_FALSE(r.buyItem(Corvale::RECORD_TIME, 2000000000));
  EXPECT_EQ(r.coins, 1000u);
  // The record keeps the address of the listener, a local that ends before the fixture destroys
  // the record.
  r.removeDelegate(&listener);
}

TEST_F(PlayerRecordTest, Experience) {
  PlayerRecord& r = record();
  EXPECT_EQ(PlayerRecord::getNeedExp(1), 120);
  EXPECT_EQ(PlayerRecord::getNeedExp(2), 280);
  EXPECT_EQ(PlayerRecord::getNeedExp(10), 3000);
  // The gain is formed in float: with expK 1.3, 1.4 and 1.8 (skill 14 at
  // levels 3, 4 and 8) a double product falls just short of the whole number.
  struct Case {
    int level;
    int exp;
    float expK;
    int n;
    int levelUps;
    int expectedLevel;
    int expectedExp;
  };
  // A gain is spent level by level: 407 pays 120 for level 1 and 280 for level 2, which leaves 7
  // at level 3. From 100, a gain of 20 x 1.3 = 26 makes 126, so level 2 starts with 6.
  const Case cases[] = {
      {1, 0, 1.0f, 120 + 280 + 7, 2, 3, 7},
      {1, 0, 1.1f, 10, 0, 1, 11},
      {1, 0, 1.3f, 10, 0, 1, 13},
      {1, 0, 1.4f, 10, 0, 1, 14},
      {1, 0, 1.8f, 10, 0, 1, 18},
      {1, 100, 1.3f, 20, 1, 2, 6},
      // A huge gain stops at INT_MAX, not wrapped.
      {1000000, 2000000000, 2.0f, 2000000000, 0, 1000000, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "exp " << c.exp << " + " << c.n << " x " << c.expK);
    r.level = c.level;
    r.exp = c.exp;
    r.expK = c.expK;
    EXPECT_EQ(r.addExp(c.n), c.levelUps);
    EXPECT_EQ(r.level, c.expectedLevel);
    EXPECT_EQ(r.exp, c.expectedExp);
  }
}

TEST_F(PlayerRecordTest, LevelTitles) {
  record();
  struct Case {
    int level;
    const char* title;
  };
  // Levels below 1 read the first title, and a level past 60 reads the same title as 60.
  for (const Case& c : {Case{-3, "Tiny Soldier"}, Case{0, "Tiny Soldier"}, Case{1, "Tiny Soldier"},
                        Case{7, "Junior Crasher"}, Case{60, "Super God"}, Case{61, "Super God"}}) {
    EXPECT_EQ(PlayerRecord::getLevelString(c.level), c.title) << c.level;
  }
  // Only the first half of the title is translated here, with its trailing space as part of the
  // key. The two halves are looked up apart, so "Crasher" stays as it is.
  loadLocale(R"("Junior " = "J-")"
             "\nEnd\n");
  EXPECT_EQ(PlayerRecord::getLevelString(7), "J-Crasher");
}

TEST_F(PlayerRecordTest, FinishingChapters) {
  PlayerRecord& r = record();
  // Chapters count from 1 and a stage stops at 8. The result adds 1 when the stage moved on and 2
  // when the next chapter opened: {8, 8, 3} gives 3 because stage 3 becomes 4 and a fourth chapter
  // appears. With eight chapters no ninth is opened, and finishing chapter 1 of {2, 1} opens none
  // because chapter 2 is already there.
  struct Case {
    std::vector<int> progress;
    int chapter;
    int result;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{8, 8, 3}, 3, 3, {8, 8, 4, 1}},
      {{8, 8, 8}, 3, 2, {8, 8, 8, 1}},
      {{2, 1}, 1, 1, {3, 1}},
      {{8, 1}, 1, 0, {8, 1}},
      {{8, 8, 8, 8, 8, 8, 8, 3}, 8, 1, {8, 8, 8, 8, 8, 8, 8, 4}},
      {{1, 1}, 0, 0, {1, 1}},
      {{1, 1}, 3, 0, {1, 1}},
      {{1, 1}, 9, 0, {1, 1}},
      {{1, 1}, -2, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    r.chapterProgress = c.progress;
    r.chapterScore = 55;
    EXPECT_EQ(r.finishLevel(c.chapter), c.result) << c.chapter;
    EXPECT_EQ(r.chapterProgress, c.after) << c.chapter;
    // A chapter in range clears the score even when the result is 0, as for {8, 1}; a chapter out
    // of range leaves score and progress alone.
    const bool changed = c.chapter >= 1 && c.chapter <= static_cast<int>(c.progress.size());
    EXPECT_EQ(r.chapterScore, changed ? 0 : 55) << c.chapter;
  }
}

TEST_F(PlayerRecordTest, OpenChapters) {
  PlayerRecord& r = record();
  r.chapterProgress = {3, 1};
  // The argument counts from 0, so with two chapters 1 is the last open one.
  EXPECT_TRUE(r.isUnlockWithStage(1));
  EXPECT_FALSE(r.isUnlockWithStage(2));
  EXPECT_FALSE(r.isUnlockWithStage(7));
  r.chapterProgress.assign(8, 2);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(r.isUnlockWithStage(i));
  r.divFlag = 1;
  r.divBigLevel = 203;
  EXPECT_EQ(PlayerRecord::getLogicBigLevel(), 203);
  r.divFlag = 2;
  EXPECT_EQ(PlayerRecord::getLogicBigLevel(), r.bigLevel);
}

TEST_F(PlayerRecordTest, UnlockingACharacterTwice) {
  PlayerRecord& r = record();
  r.characters = {4};
  enginetest::LogCapture log(engine::LogLevel::Info);
  r.addUnlockPlayer(7);
  r.addUnlockPlayer(7);
  EXPECT_EQ(r.characters, (std::vector<int>{4, 7}));
  EXPECT_EQ(log.count("unlock Achievement:grp.unlockCharacter1"), 1u);
  EXPECT_TRUE(r.isPlayerUnlock(7));
}

// Coins are unsigned, so the sum has to be clamped: 30 - 50 would wrap to a huge number but ends
// at 0, and a sum past UINT32_MAX stays there.
TEST_F(PlayerRecordTest, CountersSaturate) {
  PlayerRecord& r = record();
  enginetest::LogCapture log(engine::LogLevel::Info);
  r.coins = 30;
  r.addCoin(-50, 0);
  EXPECT_EQ(r.coins, 0u);
  r.coins = UINT32_MAX - 10;
  r.addCoin(100, 0);
  EXPECT_EQ(r.coins, UINT32_MAX);
  EXPECT_EQ(log.count("coins:"), 2u);
  r.coins = 10;
  Corvale::s_doubleCoin = true;
  // Only the call with 1 as its second argument is doubled: 10 + 2 x 5 + 5 = 25.
  r.addCoin(5, 1);
  r.addCoin(5, 0);
  // The flag is global and the fixture does not put it back, so it would reach later tests.
  Corvale::s_doubleCoin = false;
  EXPECT_EQ(r.coins, 25u);
}

TEST_F(PlayerRecordTest, TypedMap) {
  PlayerRecord& r = record();
  r.extensionMap = {{"empty", ""}};
  // Missing and empty read the default.
  for (const char* key : {"missing", "empty"}) {
    EXPECT_EQ(r.loadStringForKey(key), "");
    EXPECT_EQ(r.loadStringForKey(key, "d"), "d");
    EXPECT_EQ(r.loadIntForKey(key), 0);
    EXPECT_EQ(r.loadIntForKey(key, 9), 9);
    EXPECT_EQ(r.loadFloatForKey(key), 0.0f);
    EXPECT_EQ(r.loadFloatForKey(key, 2.5f), 2.5f);
    EXPECT_FALSE(r.loadBoolForKey(key));
    EXPECT_TRUE(r.loadBoolForKey(key, true));
  }
  r.saveStringForKey("s", "text");
  r.saveStringForKey("s", "again");
  r.saveIntForKey("i", -42);
  r.saveFloatForKey("f", 1.5f);
  r.saveBoolForKey("b", true);
  r.saveBoolForKey("nb", false);
  EXPECT_EQ(r.extensionMap["i"], "-42");
  EXPECT_EQ(r.extensionMap["f"], "1.500000");
  EXPECT_EQ(r.extensionMap["b"], "true");
  EXPECT_EQ(r.loadStringForKey("s"), "again");
  EXPECT_EQ(r.loadIntForKey("i", 5), -42);
  EXPECT_EQ(r.loadFloatForKey("f", 9.0f), 1.5f);
  EXPECT_TRUE(r.loadBoolForKey("b", false));
  EXPECT_FALSE(r.loadBoolForKey("nb", true));
  r.saveStringForKey("mixed", "12abc");
  // Leading digits are read and the rest is ignored. Text without digits gives 0, not the default,
  // because the default is kept for a missing or empty value. For the same reason a bool read from
  // other text is false even with true as its default.
  EXPECT_EQ(r.loadIntForKey("mixed", 3), 12);
  EXPECT_FALSE(r.loadBoolForKey("mixed", true));
  r.saveStringForKey("word", "abc");
  EXPECT_EQ(r.loadIntForKey("word", 3), 0);
}

TEST_F(PlayerRecordTest, LanguagePaths) {
  PlayerRecord& r = record();
  struct Case {
    int language;
    const char* folder;
  };
  for (const Case& c : {Case{0, "en"}, Case{1, "cn"}, Case{2, "zhk"}, Case{5, "en"}}) {
    r.language = c.language;
    const std::string f = c.folder;
    EXPECT_EQ(r.getLocaleResPathFile("a.txt"), "localeRes/" + f + "/a.txt");
    EXPECT_EQ(r.getLocaleResPng32File("b.png"), "UI/p32/localizedRes32/" + f + "/b.png");
    EXPECT_EQ(r.getLocaleResPng8File("b.png"), "UI/p8/localizedRes8/" + f + "/b.png");
    EXPECT_EQ(r.getLocaleResAniFileJson("c.ExportJson"), "animation/" + f + "/c.ExportJson");
  }
  // Two results used together stay distinct.
  const std::string a = r.getLocaleResPathFile("one.txt");
  const std::string b = r.getLocaleResPathFile("two.txt");
  EXPECT_NE(a, b);
}

TEST_F(PlayerRecordTest, NotificationWithAHostileTranslation) {
  PlayerRecord& r = record();
  r.name = "Mia";
  std::string hostile;
  // Each key gets the same text because the message is picked at random; the expected result then
  // holds for whichever is picked.
  for (const char* key : PlayerRecord::kNotificationKeys)
    hostile += "\"" + std::string(key) +
               R"(" = "%d %s %n 100%%")"
               "\n";
  loadLocale(hostile);
  setRandomFixedSeed(7);
  setRandomSeedByTime();
  enginetest::LogCapture log(engine::LogLevel::Info);
  // Only "%s" is replaced and "%%" becomes "%". "%d" and "%n" stay as plain text, because the name
  // is the one value there is to fill in.
  EXPECT_EQ(r.getNotificationString(), "%d Mia %n 100%");
  EXPECT_EQ(log.count("format:"), 1u);
  clearRandomFixedSeed();
  Corvale::LocaleManager::destroy();
  const std::string plain = r.getNotificationString();
  EXPECT_NE(plain.find("Mia"), std::string::npos);
  EXPECT_EQ(plain.find("%s"), std::string::npos);
}

TEST_F(PlayerRecordTest, ListenerLeavingDuringANotification) {
  PlayerRecord& r = record();
  Listener first;
  Listener leaving;
  Listener last;
  r.addDelegate(&first);
  r.addDelegate(&leaving);
  r.addDelegate(&leaving);
  r.addDelegate(&last);
  // The first removes the last one too: it must not be called afterwards.
  first.onChange = [&](int) { r.removeDelegate(&last); };
  leaving.onChange = [&](int) { r.removeDelegate(&leaving); };
  // Listeners are called in the order they were added. The first removes the last before its turn,
  // and the second, though added twice, removes itself in its first call and hears only the 3. In
  // the next round only the first is left, and its repeated removal of the last one does nothing.
  r.notifyRecordChange(3);
  r.notifyRecordChange(4);
  EXPECT_EQ(first.codes, (std::vector<int>{3, 4}));
  EXPECT_EQ(leaving.codes, std::vector<int>{3});
  EXPECT_TRUE(last.codes.empty());
  r.removeAllDelegate();
  r.notifyRecordChange(5);
  EXPECT_EQ(first.codes.size(), 2u);
}

TEST_F(PlayerRecordTest, MedalsOutsideTheirRangeReadAsNone) {
  PlayerRecord& r = record();
  // Valid medals are 0 to 3. The stored 7 and -1 and the position 9 past the end of the list read
  // as 3.
  r.medals = {0, 2, 7, -1};
  EXPECT_EQ(r.getMedal(0), 0);
  EXPECT_EQ(r.getMedal(1), 2);
  EXPECT_EQ(r.getMedal(2), 3);
  EXPECT_EQ(r.getMedal(3), 3);
  EXPECT_EQ(r.getMedal(9), 3);
}

}  // namespace
