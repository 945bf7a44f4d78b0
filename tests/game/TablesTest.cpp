/*
 * Feeds small texts to the skill, character and side map tables and checks the parsing and the
 * rules built on them. Loading replaces a table's former records; the first record of a repeated
 * id stays, and a number that cannot be read ends the reading with the earlier records kept. The
 * skill rules combine the table with counters in the player record, so tests set those counters
 * before they ask.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/data/CharacterInfo.h"
#include "game/data/DivPointInfo.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::CharacterInfo;
using Corvale::DivPointInfo;
using Corvale::SkillInfoManager;

class TablesTest : public gametest::RecordFixture {
 protected:
  SkillInfoManager& skills() {
    record();
    return *SkillInfoManager::init();
  }
};

// Each fixture: a repeated id, "_" in every text, an id line with trailing
// words, a CRLF line and a number field that is not a number.
TEST_F(TablesTest, SkillFileReadsRecordsUntilABadNumber) {
  SkillInfoManager& table = skills();
  enginetest::LogCapture log(engine::LogLevel::Info);
  table.loadFromText(
      "2 less_cool-down Quick_Hands Reach_%d_(%d/%d) 0 200 0 0 5\r\n"
      "2 repeated Repeat %d 0 999 0 0 5\n"
      "4 more_time Planner Play_%d 0 150 0 0 12\n"
      "6 a b c 0 x1 0 0 5\n"
      "7 never read here 0 1 0 0 1\n",
      "skillInfo.txt");
  // Ids 2 and 4 remain: the second 2 is dropped, so cost 200 stands and not 999, and x1 stops the
  // reading at id 6, so the good line for 7 is not reached.
  ASSERT_EQ(table.size(), 2u);
  const Corvale::SkillInfo* quick = table.getSkillInfo(2);
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->effectText, "less cool-down");
  EXPECT_EQ(quick->title, "Quick Hands");
  // The condition keeps its underscores here; they turn into spaces when getConditionLabel() fills
  // in the numbers.
  EXPECT_EQ(quick->conditionFormat, "Reach_%d_(%d/%d)");
  EXPECT_EQ(quick->baseCost, 200);
  EXPECT_EQ(quick->maxLevel, 5);
  EXPECT_EQ(table.getSkillInfo(4)->maxLevel, 8);
  EXPECT_EQ(table.getSkillInfo(6), nullptr);
  EXPECT_EQ(log.count("maxLevel 12"), 1u);
  EXPECT_EQ(log.count("\"x1\" is not a number"), 1u);
  EXPECT_EQ(log.count("skillInfo.txt"), 2u);
}

TEST_F(TablesTest, CharacterFileKeepsLinesAsWritten) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  CharacterInfo::loadFromText(
      "3 the clock boy\nTick_Tock\r\nwinds_clocks and more\nExtra_Winding\n+6_s\nhi_there\n"
      "3\nSecond\nb\nc\nd\ne\n"
      "101\nDune\n\nLong haul\n+10 s\nsand\n"
      "1x\nNever\na\nb\nc\nd\n",
      "charInfo.txt");
  // A record is an id line and five text lines, with words after the id ignored. The second 3 is
  // dropped, and 1x is rejected whole, not read as 1, which leaves 3 and 101.
  ASSERT_EQ(CharacterInfo::m_dataMap.size(), 2u);
  const CharacterInfo* tock = CharacterInfo::getByIndex(3);
  ASSERT_NE(tock, nullptr);
  EXPECT_EQ(tock->name, "Tick_Tock");
  EXPECT_EQ(tock->description, "winds_clocks and more");
  EXPECT_EQ(tock->detailTitle, "Extra_Winding");
  EXPECT_EQ(tock->detailText, "+6_s");
  EXPECT_EQ(tock->quote, "hi_there");
  // A blank line is a value here, not a separator: skipping it would move "Long haul" into the
  // description.
  EXPECT_EQ(CharacterInfo::getByIndex(101)->description, "");
  EXPECT_EQ(log.count("\"1x\" is not a number"), 1u);

  // The terminator ends the table; a record cut short is dropped.
  CharacterInfo::loadFromText("5\na\nb\nc\nd\ne\n0\n6\nx\ny\nz\nw\nv\n", "charInfo.txt");
  EXPECT_EQ(CharacterInfo::m_dataMap.size(), 1u);
  CharacterInfo::loadFromText("5\na\nb\n", "charInfo.txt");
  EXPECT_TRUE(CharacterInfo::m_dataMap.empty());
}

TEST_F(TablesTest, SideMapFileReadsSixNumbersThenFourLines) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  DivPointInfo::loadFromText(
      "103 10 20 30 40 7 gate words\nnote_x\r\nlevel_5\nboss_103.png\nEye_1+End\n"
      "103 0 0 0 0 0\na\nb\nc\nd\n"
      "201 1 2 3 4 five\na\nb\nc\nd\n",
      "divPointInfo.txt");
  ASSERT_EQ(DivPointInfo::m_dataMap.size(), 1u);
  const DivPointInfo* side = DivPointInfo::getByIndex(103);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->mapX, 10);
  EXPECT_EQ(side->gateY, 40);
  EXPECT_EQ(side->stageLevel, 7);
  EXPECT_EQ(side->note, "note_x");
  EXPECT_EQ(side->unlockConditions, "level_5");
  EXPECT_EQ(side->rewardImage, "boss_103.png");
  EXPECT_EQ(side->rewardText, "Eye_1+End");
  EXPECT_EQ(log.count("\"five\" is not a number"), 1u);
  DivPointInfo::loadFromText("0 0 0 0 0 0\n", "divPointInfo.txt");
  EXPECT_TRUE(DivPointInfo::m_dataMap.empty());
}

TEST_F(TablesTest, IntegersOutsideTheIntRangeEndTheTable) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  CharacterInfo::loadFromText("7\na\nb\nc\nd\ne\n2147483648\nx\ny\nz\nw\nv\n", "charInfo.txt");
  // 2147483648 is one above the largest 32-bit int, so it is treated like text that is no number:
  // record 7 stays and the reading ends.
  EXPECT_EQ(CharacterInfo::m_dataMap.size(), 1u);
  EXPECT_EQ(log.count("not a number"), 1u);
}

// Every skill with the given maxLevel and base cost 100.
std::string uniformSkillTable(int maxLevel) {
  std::string text;
  for (int type = 0; type < 15; ++type) {
    text += std::to_string(type) + " e t Next_%d_(%d/%d) 0 100 0 0 " + std::to_string(maxLevel) + "\n";
  }
  // Type 0 is a real record in this table, so the end mark is -1 and not 0 as in the character
  // file.
  return text + "-1\n";
}

TEST_F(TablesTest, UnlockRulesFollowTheMeasures) {
  SkillInfoManager& table = skills();
  Corvale::PlayerRecord& r = record();
  table.loadFromText(uniformSkillTable(8), "skillInfo.txt");
  r.level = 7;
  EXPECT_EQ(table.getSkillMaxUnlock(0), 3);
  EXPECT_EQ(table.getSkillMaxUnlock(2), 2);
  r.boxOpenCount = 0;
  // Skill 8's thresholds begin with -1 and 10: having opened no box already passes the first, and
  // 10 boxes pass the second.
  EXPECT_EQ(table.getSkillMaxUnlock(8), 1);
  r.boxOpenCount = 10;
  EXPECT_EQ(table.getSkillMaxUnlock(8), 2);
  for (int skill : {1, 3, 5, 14}) EXPECT_EQ(table.getSkillMaxUnlock(skill), 8) << skill;
  // Past the threshold list: locked.
  r.level = 99;
  // Skill 2 has five thresholds, so its sixth level stays locked even at player level 99, although
  // the table allows 8.
  EXPECT_TRUE(table.isSkillUnlock(2, 5));
  EXPECT_FALSE(table.isSkillUnlock(2, 6));
  EXPECT_FALSE(table.isSkillUnlock(15, 1));
  EXPECT_EQ(table.getSkillParam(15), -1);

  // A type without a record gives 0, and the cache stores it.
  table.loadFromText("0 e t c 0 100 0 0 8\n-1\n", "skillInfo.txt");
  EXPECT_EQ(table.getSkillMaxUnlock(4), 0);
  table.updateLockState();
  EXPECT_EQ(table.getUnlockedLevel(4), 0);
}

TEST_F(TablesTest, UpdateLockStateReportsOnlyChanges) {
  SkillInfoManager& table = skills();
  Corvale::PlayerRecord& r = record();
  table.loadFromText(uniformSkillTable(8), "skillInfo.txt");
  // This first result is not checked, as it depends on what the cache held before; the call sets
  // the state that the later calls compare with.
  table.updateLockState();
  EXPECT_FALSE(table.updateLockState());
  EXPECT_FALSE(table.updateLockState());
  r.playGameCount = 20;
  EXPECT_TRUE(table.updateLockState());
  EXPECT_EQ(table.getUnlockedLevel(4), 1);
  EXPECT_FALSE(table.updateLockState());
}

TEST_F(TablesTest, CostStepsByMaxLevel) {
  Corvale::SkillInfo info;
  info.baseCost = 100;
  info.maxLevel = 8;
  const int longSteps[] = {100, 200, 500, 1000, 2000, 5000, 10000, 20000, -1};
  for (int step = 0; step < 9; ++step) EXPECT_EQ(info.getCostCoin(step, 0), longSteps[step]) << step;
  info.maxLevel = 6;
  const int shortSteps[] = {100, 300, 1000, 4000, 10000, 20000, -1};
  for (int step = 0; step < 7; ++step) EXPECT_EQ(info.getCostCoin(step, 0), shortSteps[step]) << step;
  EXPECT_EQ(info.getCostCoin(-1, 0), -1);
  // A table's baseCost is data: a price past the int range stops at its top.
  info.baseCost = 20000000;
  // maxLevel is still 6, so step 5 costs 200 times the base: 4000000000, which does not fit an
  // int.
  EXPECT_EQ(info.getCostCoin(5, 0), INT_MAX);
}

TEST_F(TablesTest, NextThresholds) {
  SkillInfoManager& table = skills();
  Corvale::PlayerRecord& r = record();
  EXPECT_EQ(table.getSkillUnlockK(3), -1);  // level 1 of skill 8's list
  r.skills = {{3, 1}, {8, 5}, {0, 8}};
  // The current level is the index of the next threshold: skill 3 at level 1 gets 10, the second
  // entry of the list it shares with skill 8.
  EXPECT_EQ(table.getSkillUnlockK(3), 10);
  EXPECT_EQ(table.getSkillUnlockK(8), 100);
  EXPECT_EQ(table.getSkillUnlockK(0), -1);
  for (int skill : {1, 5, 14, -1, 15}) EXPECT_EQ(table.getSkillUnlockK(skill), -1) << skill;
  r.skills = {{4, 2}};
  EXPECT_EQ(table.getSkillUnlockK(4), 80);
}

TEST_F(TablesTest, ConditionLabelKeepsHostileConversions) {
  SkillInfoManager& table = skills();
  Corvale::PlayerRecord& r = record();
  table.loadFromText("0 e t Reach_level_%d_(%d/%d) 0 100 0 0 8\n4 e t %s_%n_%d 0 100 0 0 8\n-1\n",
                     "skillInfo.txt");
  r.level = 3;
  // The three numbers are threshold, current measure and threshold again: from skill level 0 the
  // next threshold is 2, and the player's level is 3.
  EXPECT_EQ(table.getConditionLabel(0), "Reach level 2 (3/2)");
  r.skills = {{0, 1}};
  EXPECT_EQ(table.getConditionLabel(0), "Reach level 4 (3/4)");
  enginetest::LogCapture log(engine::LogLevel::Info);
  // %s and %n stay as text and the number goes to %d; a plain printf call would take an int as a
  // pointer for both.
  EXPECT_EQ(table.getConditionLabel(4), "%s %n 20");
  EXPECT_EQ(log.count("format:"), 1u);
  EXPECT_EQ(table.getConditionLabel(9), "");
}

TEST_F(TablesTest, SideMapRewardString) {
  Corvale::PlayerRecord& r = record();
  DivPointInfo::loadFromText("103 1 1 1 1 1\nn\nc\nnormal\nEye_9+End\n0 0 0 0 0 0\n", "divPointInfo.txt");
  r.divTimes.clear();
  r.divBigLevel = 103;
  EXPECT_EQ(DivPointInfo::getRewardStrByIndex(103, 3), "Eye_9+End");
  // After one play the file's own reward gives way to the standard string with the amount 3 put
  // in.
  r.divTimes[103] = 1;
  EXPECT_EQ(DivPointInfo::getRewardStrByIndex(103, 3), "Eye_3+Clear_3+Time_3+Restart_3+End");
  // Another side map: the format string at once, and a 0 entry appears.
  EXPECT_EQ(DivPointInfo::getRewardStrByIndex(202, 2), "Eye_2+Clear_2+Time_2+Restart_2+End");
  // Asking is not read-only: looking up 202 adds an entry to the record.
  ASSERT_EQ(r.divTimes.count(202), 1u);
  EXPECT_EQ(r.divTimes[202], 0);
  // Not in side map 103: the format string even for a first play.
  r.divTimes[103] = 0;
  r.divBigLevel = 102;
  // The file's reward needs both a play count of 0 and a divBigLevel equal to the map asked for;
  // here it is 102.
  EXPECT_EQ(DivPointInfo::getRewardStrByIndex(103, 1), "Eye_1+Clear_1+Time_1+Restart_1+End");
}

}  // namespace
