#pragma once

#include <map>
#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// The skill number, 0 to 14.
typedef int SkillType;

struct SkillInfo {
  int type = 0;
  std::string effectText;
  std::string title;
  // Three "%d" (next threshold, current value, next threshold); "_" stands
  // for a space until after formatting.
  std::string conditionFormat;
  int maxLevel = 1;
  int reserved1 = 0;
  int reserved2 = 0;
  int baseCost = 0;
  int reserved3 = 0;

  // The price of the next level when `step` levels are owned; -1 past the
  // steps of the skill's maxLevel.
  int getCostCoin(int step, SkillType skill) const;
};

// The skill table with its unlock rules and the cache of unlocked levels.
//
// "skillInfo.txt", white-space separated: per record the type, effectText,
// title and conditionFormat (one word each, "_" for a space), then five ints:
// reserved, baseCost, reserved, reserved, maxLevel (1 to 8). A negative type
// ends the table; so do the end of the text and a number field that is no
// number (with a warning). The first record of a type wins.
class SkillInfoManager : public Singleton<SkillInfoManager> {
 public:
  static constexpr const char* kFileName = "skillInfo.txt";

  static SkillInfoManager* init();
  static void destroy();

  // Reads the file of the player's language; unlockedLevels stays.
  void load();
  // The same from a text; `fileName` names it in warnings.
  void loadFromText(const std::string& text, const std::string& fileName);

  const SkillInfo* getSkillInfo(SkillType skill) const;
  bool isSkillUnlock(SkillType skill, int level) const;
  int getSkillMaxUnlock(SkillType skill) const;
  int getSkillUnlockK(SkillType skill) const;
  int getSkillParam(SkillType skill) const;
  bool updateLockState();
  // The finished unlock label of the skill's next level: conditionFormat with
  // (getSkillUnlockK, getSkillParam, getSkillUnlockK), "_" made spaces. ""
  // without a record.
  std::string getConditionLabel(SkillType skill) const;

  int getUnlockedLevel(SkillType skill) const;
  void setUnlockedLevel(SkillType skill, int level);
  std::size_t size() const { return m_skills.size(); }

 private:
  SkillInfoManager();

  int m_unlockedLevels[15];
  std::map<SkillType, SkillInfo> m_skills;
};

}  // namespace Corvale
