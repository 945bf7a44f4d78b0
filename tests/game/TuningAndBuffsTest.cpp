/*
 * Checks how a player record derives its tuning values from skills and character, and how the buff
 * manager counts buffs by game mode. The tuning tests set a skill list and a character and then
 * read plain fields of the record, so a recalculation has to happen in between. Raising a skill
 * must trigger the same recalculation. The buff test walks one manager through several modes, and
 * its steps build on the counts left by earlier ones.
 */
#include <gtest/gtest.h>

#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::BuffManager;
using Corvale::PlayerRecord;

class TuningTest : public gametest::RecordFixture {
 protected:
  // Assigning the skills recalculates nothing, since they are a plain field; setIconId() does
  // that, so it has to come second.
  PlayerRecord& withSkills(std::vector<Corvale::PlayerSkillInfo> skills, int character) {
    PlayerRecord& r = record();
    r.skills = std::move(skills);
    r.setIconId(character);
    return r;
  }
};

TEST_F(TuningTest, NoSkillsAndNoCharacterGiveTheResetValues) {
  PlayerRecord& r = withSkills({}, 0);
  EXPECT_FLOAT_EQ(r.levelTime, 60.0f);
  EXPECT_FLOAT_EQ(r.itemCoolDown, 30.0f);
  EXPECT_FLOAT_EQ(r.wrongTapPenalty, 7.0f);
  EXPECT_FLOAT_EQ(r.clockAddTime, 20.0f);
  EXPECT_FLOAT_EQ(r.maxComboTime, 10.0f);
  EXPECT_FLOAT_EQ(r.boxCoinChance, 0.25f);
  EXPECT_EQ(r.goldLightCoin, 5);
  EXPECT_EQ(r.stageAddCoin, 2);
  EXPECT_FLOAT_EQ(r.expK, 1.0f);
  EXPECT_FALSE(r.dirtGivesCoins);
  EXPECT_FLOAT_EQ(r.divRewardK, 1.0f);
}

TEST_F(TuningTest, SkillsAndCharactersSetTheirValues) {
  PlayerRecord& r = withSkills({{2, 3}}, 2);
  // Exactly the float result of the rules, (1 - 0.3) x 30 x 0.7.
  EXPECT_EQ(r.itemCoolDown, 14.7f);
  // Level 7 already brings the penalty from 7 to 0, and level 8 must not push it below.
  withSkills({{5, 7}}, 0);
  EXPECT_FLOAT_EQ(r.wrongTapPenalty, 0.0f);
  withSkills({{5, 8}}, 0);
  EXPECT_FLOAT_EQ(r.wrongTapPenalty, 0.0f);
  withSkills({{3, 2}}, 0);
  EXPECT_EQ(r.goldLightCoin, 7);
  // A stored level beyond 8 counts as 8 and is kept as stored.
  withSkills({{2, 200}, {13, -4}}, 0);
  // Level 200 counts as 8, which gives (1 - 0.8) x 30 = 6. The -4 of skill 13 counts as 0 and
  // leaves the clock at 20.
  EXPECT_FLOAT_EQ(r.itemCoolDown, 6.0f);
  EXPECT_FLOAT_EQ(r.clockAddTime, 20.0f);
  EXPECT_EQ(r.getSkillLevel(2), 200);
  // Ids that no skill has, 99 and -1, change nothing.
  withSkills({{99, 3}, {-1, 3}}, 0);
  EXPECT_FLOAT_EQ(r.levelTime, 60.0f);
  // Two levels of skill 4 account for 10 of the 20 added to the level time, as the 65 and 70 in
  // the level-up test show.
  withSkills({{4, 2}, {13, 1}}, 4);
  EXPECT_FLOAT_EQ(r.levelTime, 80.0f);
  EXPECT_FLOAT_EQ(r.clockAddTime, 24.0f);

  withSkills({}, 11);
  EXPECT_FLOAT_EQ(r.missionRewardK, 1.2f);
  r.missionRewardK = 1.0f;
  for (int character : {0, 11, 12}) {
    withSkills({}, character);
    r.missionRewardK = 1.0f;
    // Everything else stays at its reset value.
    EXPECT_FLOAT_EQ(r.scrollSpeedK, 1.0f) << character;
    EXPECT_FLOAT_EQ(r.itemCoolDown, 30.0f) << character;
    EXPECT_FLOAT_EQ(r.levelTime, 60.0f) << character;
    EXPECT_FLOAT_EQ(r.coinK, 1.0f) << character;
    EXPECT_EQ(r.vsStartScore, 0) << character;
    EXPECT_FALSE(r.reviveStageCut) << character;
  }
  withSkills({}, 107);
  EXPECT_FLOAT_EQ(r.divRewardK, 1.3f);
}

TEST_F(TuningTest, SkillLevelUp) {
  PlayerRecord& r = record();
  // Skills 0 and 2 get a record and skill 4 does not, which the log check further down relies on.
  Corvale::SkillInfoManager::init()->loadFromText("0 e t c 0 100 0 0 8\n2 e t c 0 100 0 0 5\n-1\n", "skills");
  enginetest::LogCapture log(engine::LogLevel::Info);
  // At level 8 a further raise leaves the level alone but still reports the achievement.
  r.skills = {{0, 8}};
  r.skillLevelUp(0);
  EXPECT_EQ(r.getSkillLevel(0), 8);
  EXPECT_EQ(log.count("unlock Achievement:grp.shiliMax"), 1u);

  // Raising a skill the player does not have adds it at level 1. The missing table record costs a
  // log line, not the raise.
  r.skillLevelUp(4);
  EXPECT_EQ(r.getSkillLevel(4), 1);
  EXPECT_EQ(log.count("unlock Achievement:grp.upgradeSkill"), 1u);
  EXPECT_FLOAT_EQ(r.levelTime, 65.0f);
  EXPECT_EQ(log.count("skill 4 has no table record"), 1u);
  r.skillLevelUp(4);
  EXPECT_EQ(r.getSkillLevel(4), 2);
  EXPECT_FLOAT_EQ(r.levelTime, 70.0f);

  // The character's modifier on the raised value stays.
  r.skills = {{2, 2}};
  r.setIconId(2);
  // Before the raise the value is (1 - 0.2) x 30 x 0.7 = 16.8; a recalculation without the
  // character would give 21.
  r.skillLevelUp(2);
  EXPECT_EQ(r.getSkillLevel(2), 3);
  EXPECT_EQ(r.itemCoolDown, 14.7f);
}

// Buffs 0 and 1 form a pair in which adding one clears the other, whereas 7 adds up.
TEST(BuffsTest, PairsReplaceAndAccumulatorsCount) {
  BuffManager* buffs = BuffManager::init();
  buffs->addBuff(0);
  buffs->addBuff(0);
  buffs->addBuff(1);
  EXPECT_EQ(buffs->getBuffCount(0), 0);
  EXPECT_EQ(buffs->getBuffCount(1), 1);

  buffs->addBuff(7);
  buffs->addBuff(7);
  EXPECT_EQ(buffs->getBuffCount(7), 2);
  // Leaving in mode 3 uses up nothing; in mode 2 it does. Buff 1 was held once, so the second
  // leave must not take it below 0.
  buffs->setGameMode(3);
  buffs->buffLeave();
  EXPECT_EQ(buffs->getBuffCount(7), 2);
  buffs->setGameMode(2);
  buffs->buffLeave();
  buffs->buffLeave();
  EXPECT_EQ(buffs->getBuffCount(7), 0);
  EXPECT_EQ(buffs->getBuffCount(1), 0);

  buffs->setGameMode(0);
  buffs->addBuff(9);
  // The buff is held but has no effect in mode 0; changing to mode 2 is enough to make it count.
  EXPECT_FALSE(buffs->checkBuff(9));
  buffs->setGameMode(2);
  EXPECT_TRUE(buffs->checkBuff(9));
  buffs->setGameMode(1);
  buffs->addBuff(11);
  EXPECT_EQ(buffs->getGameMode(), 1);

  enginetest::LogCapture log(engine::LogLevel::Info);
  buffs->setGameMode(2);
  // The two nearest indexes outside the range, each logged by both calls, give the four lines.
  for (int index : {-1, 12}) {
    buffs->addBuff(index);
    EXPECT_FALSE(buffs->checkBuff(index));
  }
  EXPECT_EQ(log.count("is not one of 0 to 11"), 4u);
  // There is no fixture here to do this, and the counts would otherwise carry over to later users
  // of the manager.
  BuffManager::destroy();
}

}  // namespace
