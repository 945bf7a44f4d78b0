// The play tuning values that owned skills and the chosen character set.
#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/GameRecord.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SkillInfoManager.h"

namespace Corvale {

namespace {

// Only skills 0, 4, 9 and 11 have an achievement of their own for reaching the table's maximum
// level.
const char* maxAchievement(int skill) {
  switch (skill) {
    case 0: return "grp.shiliMax";
    case 4: return "grp.yunchouMax";
    case 9: return "grp.caishenMax";
    case 11: return "grp.chaojiMax";
    default: return "";
  }
}

void unlockAchievement(const char* id) {
  // Without a GameRecord the request is dropped, so levelling up works before that singleton
  // exists.
  if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(id);
}

}  // namespace

// Sets each tuning value to its base. For values a skill sets, the base equals that skill's
// formula at level 0 (levelTime: 5 * 0 + 60 = 60), so an unowned skill and one at level 0 play the
// same; change both places together.
void PlayerRecord::resetValue() {
  scrollSpeedK = 1.0f;
  maxComboTime = MAX_COMBO_TIME;
  dirtTimeK = 1.0f;
  endlessExtraTime = 0.0f;
  levelTime = 60.0f;
  stageAddTime = 2.0f;
  picAddTime = 1.0f;
  wrongTapPenalty = 7.0f;
  itemCoolDown = 30.0f;
  picAddCoin = 1.0f;
  boxCoinChance = 0.25f;
  goldLightCoin = 5;
  starCoinK = 5.0f;
  throwDirtTimeK = 1.0f;
  endlessMaxTime = 100.0f;
  stageAddCoin = 2;
  reviveAddTime = 0.0f;
  clockAddTime = 20.0f;
  missionRewardK = 1.0f;
  expK = 1.0f;
  vsCoolDownK = 1.0f;
  dirtGivesCoins = false;
  threeStarBonus = false;
  eyeAddsTime = false;
  coinLevelExtraTime = 0.0f;
  vsStartScore = 0;
  bonusStars = 0;
  coinK = 1.0f;
  reviveStageCut = false;
  divRewardK = 1.0f;
}

// Each case assigns its value outright instead of adding to it, so it also wipes a character's
// modifier on that value. That is why this has to run before genSecondAttributeFromCharacter.
void PlayerRecord::genSecondAttributeFromSkill(int skill, int skillLevel) {
  // Stored levels may be anything; the formulas see 0 to 8 only.
  const float L = static_cast<float>(std::min(std::max(skillLevel, 0), kMaxSkillLevel));
  switch (skill) {
    case 0: stageAddCoin = static_cast<int>(L + 2.0f); break;
    case 1: stageAddTime = L + 2.0f; break;
    // Falls by a tenth of the base per level: 30 at level 0, and (1 - 0.8) * 30 = 6 at level 8.
    case 2: itemCoolDown = (1.0f - 0.1f * L) * 30.0f; break;
    case 3: goldLightCoin = static_cast<int>(L + 5.0f); break;
    case 4: levelTime = 5.0f * L + 60.0f; break;
    // Level 7 already brings the penalty to 0; level 8 would give -1, which the lower bound holds
    // at 0.
    case 5: wrongTapPenalty = std::max(0.0f, 7.0f - L); break;
    case 6: dirtTimeK = 1.0f - 0.1f * L; break;
    case 7: throwDirtTimeK = 0.1f * L + 1.0f; break;
    case 8: boxCoinChance = 0.025f * L + 0.25f; break;
    case 9: picAddCoin = L + 1.0f; break;
    case 10: starCoinK = 2.0f * L + 5.0f; break;
    case 11: endlessMaxTime = 15.0f * L + 100.0f; break;
    case 12: picAddTime = L + 1.0f; break;
    case 13: clockAddTime = 4.0f * L + 20.0f; break;
    case 14: expK = 0.1f * L + 1.0f; break;
    default: break;
  }
}

// Some cases multiply or add to what the skills have set, so a second run without resetValue would
// apply them twice. For character 2 with skill 2 at level 8, the cool-down goes from 6 to 4.2. An
// unlisted iconId changes nothing.
void PlayerRecord::genSecondAttributeFromCharacter() {
  switch (iconId) {
    case 1: dirtGivesCoins = true; break;
    case 2: itemCoolDown *= 0.7f; break;
    case 3: clockAddTime += 6.0f; break;
    case 4: levelTime += 10.0f; break;
    case 5: scrollSpeedK = 1.5f; break;
    case 6: eyeAddsTime = true; break;
    case 7: vsCoolDownK = 1.5f; break;
    case 8: reviveAddTime = 30.0f; break;
    case 9: threeStarBonus = true; break;
    case 10: dirtTimeK *= 0.5f; break;
    case 11: missionRewardK = 1.2f; break;
    case 101: endlessExtraTime = 10.0f; break;
    case 102: coinLevelExtraTime = 5.0f; break;
    case 103: vsStartScore = 3; break;
    case 104: bonusStars = 1; break;
    case 105: coinK = 1.5f; break;
    case 106: reviveStageCut = true; break;
    case 107: divRewardK = 1.3f; break;
    default: break;
  }
}

// Rebuilds everything from the base values, so it can be called any number of times with the same
// result. A change to skills or iconId reaches the tuning values only when this runs.
void PlayerRecord::genSecondAttributes() {
  resetValue();
  for (const PlayerSkillInfo& skill : skills) genSecondAttributeFromSkill(skill.id, skill.level);
  genSecondAttributeFromCharacter();
}

// Gives the level as stored, without the clamp used by the formulas; 0 means the skill is not
// owned.
int PlayerRecord::getSkillLevel(int skill) const {
  for (const PlayerSkillInfo& owned : skills) {
    if (owned.id == skill) return owned.level;
  }
  return 0;
}

// Raises an owned skill by one level, up to kMaxSkillLevel, or adds a new one at level 1. Both
// paths recompute the tuning values.
void PlayerRecord::skillLevelUp(int skill) {
  const SkillInfoManager* table = SkillInfoManager::getSingletonPtr();
  const SkillInfo* info = table ? table->getSkillInfo(skill) : nullptr;
  if (info == nullptr)
    ENGINE_LOG_WARNING("skillLevelUp: skill %d has no table record; no maximum is known", skill);
  auto owned =
      std::find_if(skills.begin(), skills.end(), [skill](const PlayerSkillInfo& s) { return s.id == skill; });
  if (owned != skills.end()) {
    if (owned->level < kMaxSkillLevel) owned->level += 1;
    // The whole block, so a character's modifier on the same value stays.
    genSecondAttributes();
    // The table's maxLevel is a separate limit from kMaxSkillLevel and decides only the
    // achievement. Without a table record the level still rises, but no maximum can be recognised.
    if (info != nullptr && owned->level == info->maxLevel) unlockAchievement(maxAchievement(skill));
    return;
  }
  skills.emplace_back(skill, 1);
  genSecondAttributes();
  unlockAchievement("grp.upgradeSkill");
}

}  // namespace Corvale
