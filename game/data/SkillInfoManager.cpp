/*
 * Loads the skill table from text, prices skill levels and works out which levels the player's
 * counters have opened. The thresholds are fixed in code while texts, costs and maxLevel come from
 * the file, so a skill's open levels depend on both. getSkillParam picks the player's counter,
 * isSkillUnlock sets it against one threshold, and getSkillMaxUnlock climbs the levels until one
 * is closed. updateLockState stores that result in m_unlockedLevels, which getUnlockedLevel hands
 * out; after counters move or the table is reloaded, the cache is stale until updateLockState runs
 * again.
 */
#include "game/data/SkillInfoManager.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "framework/StringFormat.h"
#include "game/data/GameRecord.h"
#include "game/data/PlayerRecord.h"
#include "game/data/TableReader.h"

namespace Corvale {

namespace {

constexpr int kSkillTypes = 15;

// Thresholds of levels 1, 2, ... per skill; empty: no measure, every level
// is open.
const std::vector<int>& thresholds(SkillType skill) {
  // Entry i opens level i + 1, and each list must ascend, since getSkillMaxUnlock stops at the
  // first closed level. The -1 that starts list 8 keeps level 1 open even at a count of 0.
  static const std::vector<int> s_lists[kSkillTypes] = {
      {2, 4, 6, 8, 10, 12, 14, 15},
      {},
      {4, 6, 9, 12, 15},
      {},
      {20, 40, 80, 140, 220, 320, 500, 800},
      {},
      {10, 20, 30, 40, 50},
      {10, 30, 60, 100, 150, 200, 250, 300},
      {-1, 10, 30, 50, 80, 100},
      {10, 30, 60, 120, 200},
      {15, 30, 60, 100, 150, 200, 250, 300},
      {10, 30, 60, 100, 150, 210, 280, 370},
      {300, 800, 1500, 3000, 5000},
      {10, 30, 60, 120, 200},
      {},
  };
  // The index is not checked here, so callers test the skill against 0 and kSkillTypes first.
  return s_lists[skill];
}

bool hasMeasure(SkillType skill) { return !thresholds(skill).empty(); }

void underscoresToSpaces(std::string& text) {
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
}

}  // namespace

int SkillInfo::getCostCoin(int step, SkillType) const {
  static const int s_longSteps[] = {1, 2, 5, 10, 20, 50, 100, 200};
  static const int s_shortSteps[] = {1, 3, 10, 40, 100, 200};
  // With baseCost 100, step 3 costs 1000 for a maxLevel of 8 (factor 10) but 4000 for a maxLevel
  // of 5 (factor 40).
  const bool isLong = maxLevel > 6;
  const int count = isLong ? 8 : 6;
  if (step < 0 || step >= count) return -1;
  // baseCost comes from a table file: the product is taken in 64 bits.
  const int64_t price = int64_t(baseCost) * (isLong ? s_longSteps[step] : s_shortSteps[step]);
  // A baseCost of 20,000,000 at factor 200 gives 4,000,000,000, which is held at INT_MAX instead
  // of wrapping.
  return price > INT_MAX ? INT_MAX : price < INT_MIN ? INT_MIN : static_cast<int>(price);
}

SkillInfoManager::SkillInfoManager() {
  for (int& level : m_unlockedLevels) level = 0;
  load();
}

SkillInfoManager* SkillInfoManager::init() {
  if (SkillInfoManager* existing = getSingletonPtr()) return existing;
  return new SkillInfoManager();
}

void SkillInfoManager::destroy() { delete getSingletonPtr(); }

void SkillInfoManager::load() {
  std::string path;
  const std::string text = TableReader::readLocalizedTable(kFileName, path);
  loadFromText(text, path);
}

void SkillInfoManager::loadFromText(const std::string& text, const std::string& fileName) {
  m_skills.clear();
  TableReader reader(text);
  for (int record = 1;; ++record) {
    SkillInfo info;
    if (!reader.readIntField(info.type, fileName, record)) return;
    if (info.type < 0) return;
    if (!reader.readToken(info.effectText) || !reader.readToken(info.title) ||
        !reader.readToken(info.conditionFormat)) {
      return;
    }
    // This is the column order of the file, not the order of the members in SkillInfo; swapping
    // entries here would misread tables.
    int* const fields[] = {&info.reserved1, &info.baseCost, &info.reserved2, &info.reserved3, &info.maxLevel};
    for (int* field : fields) {
      if (!reader.readIntField(*field, fileName, record)) return;
    }
    underscoresToSpaces(info.effectText);
    underscoresToSpaces(info.title);
    if (info.maxLevel < 1 || info.maxLevel > PlayerRecord::kMaxSkillLevel) {
      const int clamped = info.maxLevel < 1 ? 1 : PlayerRecord::kMaxSkillLevel;
      ENGINE_LOG_WARNING("%s: type %d: maxLevel %d is outside 1 to %d; %d is used", fileName.c_str(),
                         info.type, info.maxLevel, PlayerRecord::kMaxSkillLevel, clamped);
      info.maxLevel = clamped;
    }
    // Stored last, so a record cut off by the end of the text is dropped whole; emplace leaves an
    // earlier record of the same type in place.
    m_skills.emplace(info.type, info);
  }
}

const SkillInfo* SkillInfoManager::getSkillInfo(SkillType skill) const {
  const auto found = m_skills.find(skill);
  return found == m_skills.end() ? nullptr : &found->second;
}

// Skill 4 with playGameCount 45 against 20, 40, 80: level 2 is open, level 3 is not. A skill
// without a list is open at whatever level is asked; maxLevel is applied by getSkillMaxUnlock.
bool SkillInfoManager::isSkillUnlock(SkillType skill, int level) const {
  if (skill < 0 || skill >= kSkillTypes) return false;
  if (!hasMeasure(skill) || level < 1) return true;
  const std::vector<int>& list = thresholds(skill);
  if (level > static_cast<int>(list.size())) return false;
  return getSkillParam(skill) >= list[static_cast<std::size_t>(level - 1)];
}

int SkillInfoManager::getSkillMaxUnlock(SkillType skill) const {
  const SkillInfo* info = getSkillInfo(skill);
  if (info == nullptr) return 0;
  for (int level = 1; level <= info->maxLevel; ++level) {
    if (!isSkillUnlock(skill, level)) return level - 1;
  }
  return info->maxLevel;
}

// The level owned serves as the index of the next threshold: skill 4 at level 2 reads list[2],
// which is 80. Skill 3 has no list of its own and borrows that of 8. The answer is -1 when the
// list is empty or used up.
int SkillInfoManager::getSkillUnlockK(SkillType skill) const {
  if (skill < 0 || skill >= kSkillTypes) return -1;
  const SkillType listOf = skill == 3 ? 8 : skill;
  const std::vector<int>& list = thresholds(listOf);
  const int next = PlayerRecord::getInstance().getSkillLevel(skill);
  if (next < 0 || next >= static_cast<int>(list.size())) return -1;
  return list[static_cast<std::size_t>(next)];
}

int SkillInfoManager::getSkillParam(SkillType skill) const {
  const PlayerRecord& r = PlayerRecord::getInstance();
  switch (skill) {
    case 0:
    case 2: return r.level;
    case 4: return r.playGameCount;
    case 6: return r.specialClickCount;
    case 7: return r.doublePlayCount;
    case 8: return r.boxOpenCount;
    case 9: return r.eyeUseCount;
    case 10: return r.winCount;
    case 11: return r.endlessPlayCount;
    case 12: return r.foundPicCount;
    case 13: return r.clockUseCount;
    case 1:
    case 3:
    case 5:
    case 14: return 0;
    default: return -1;
  }
}

bool SkillInfoManager::updateLockState() {
  bool changed = false;
  for (SkillType skill = 0; skill < kSkillTypes; ++skill) {
    const int unlocked = getSkillMaxUnlock(skill);
    // There is no early exit on a change, so one call brings the whole cache up to date.
    if (unlocked != m_unlockedLevels[skill]) {
      m_unlockedLevels[skill] = unlocked;
      changed = true;
    }
  }
  return changed;
}

std::string SkillInfoManager::getConditionLabel(SkillType skill) const {
  const SkillInfo* info = getSkillInfo(skill);
  if (info == nullptr) return std::string();
  const int k = getSkillUnlockK(skill);
  std::string label =
      formatFromData(info->conditionFormat, {k, getSkillParam(skill), k}, "a skill condition");
  underscoresToSpaces(label);
  return label;
}

int SkillInfoManager::getUnlockedLevel(SkillType skill) const {
  return skill >= 0 && skill < kSkillTypes ? m_unlockedLevels[skill] : 0;
}

void SkillInfoManager::setUnlockedLevel(SkillType skill, int level) {
  if (skill >= 0 && skill < kSkillTypes) m_unlockedLevels[skill] = level;
}

}  // namespace Corvale
