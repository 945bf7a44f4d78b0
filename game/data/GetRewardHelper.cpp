/*
 * Turns a reward string into changes of the player record. getRewardToUser checks that a record
 * exists, has parseReward cut the whole string into name and count pairs, hands them in order to
 * applyItem and saves the record once at the end. applyItem treats the lucky spin, coins and
 * characters as special cases and looks other names up in a table. An item it refuses is skipped
 * without stopping those after it.
 */
#include "game/data/GetRewardHelper.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "game/data/CharacterInfo.h"
#include "game/data/DataInit.h"
#include "game/data/PlayerRecord.h"
#include "platform/AnalyticsKit.h"
#include "ui/GameAssistant.h"

namespace Corvale {

namespace {

constexpr int kBonusSource = 2;
constexpr int kFirstCharacter = 1;
constexpr int kLastCharacter = 12;
constexpr int kLuckySpinUnlocked = 10;

// The counter is a pointer to a member of the record, so one loop in applyItem can serve different
// fields. Names here must be lower case, because the incoming name is lowered before it is
// compared.
struct ItemRule {
  const char* name;
  uint32_t PlayerRecord::*counter;
  int changeCode;
  const char* analytics;
  float price;
};

const ItemRule kItemRules[] = {
    {"eye", &PlayerRecord::eyeNum, 5, "Item_Eye", 200},
    {"time", &PlayerRecord::timeNum, 6, "Item_Time", 300},
    {"bomb", &PlayerRecord::bombNum, 8, "Item_ThrowDirt", 80},
    {"restart", &PlayerRecord::rebornNum, 9, "Item_Restart", 500},
    {"clear", &PlayerRecord::cleanNum, 7, "Item_ClearDirt", 100},
};

// For a character the count is its id: "char_3+" unlocks character 3. One that is already unlocked
// causes no second notification or analytics entry.
void applyCharacter(PlayerRecord& record, int id) {
  if (id < kFirstCharacter || id > kLastCharacter || CharacterInfo::getByIndex(id) == nullptr) {
    ENGINE_LOG_WARNING("reward: character %d is no player character; the item is skipped", id);
    return;
  }
  if (record.isPlayerUnlock(id)) return;
  record.addUnlockPlayer(id);
  record.notifyRecordChange(12);
  AnalyticsKit::getBounsItem("char", 1, 9999, kBonusSource);
}

void applyItem(PlayerRecord& record, const GetRewardItem& item) {
  std::string name = item.name;
  ToLowerString(name);
  // Handled before the count is looked at, since the lucky spin ignores it. The unlock is stored
  // in the config, apart from the record that getRewardToUser saves.
  if (name == "luckyspin") {
    s_isLockGambling = false;
    saveConfigInt(ConfigKeys::kSlotMachineUnlock, kLuckySpinUnlocked);
    AnalyticsKit::getBounsItem("luckyspin", 1, 1, kBonusSource);
    return;
  }
  if (item.count < 0) {
    ENGINE_LOG_WARNING("reward: \"%s\" has the negative count %d; the item is skipped", item.name.c_str(),
                       item.count);
    return;
  }
  if (name == "coin") {
    record.addCoin(item.count, 0);
    AnalyticsKit::getBounsCoin(item.count, kBonusSource);
    return;
  }
  if (name == "char") {
    applyCharacter(record, item.count);
    return;
  }
  for (const ItemRule& rule : kItemRules) {
    if (name != rule.name) continue;
    PlayerRecord::changeCounter(record.*rule.counter, item.count, rule.name);
    record.notifyRecordChange(rule.changeCode);
    AnalyticsKit::getBounsItem(rule.analytics, item.count, rule.price, kBonusSource);
    return;
  }
  ENGINE_LOG_INFO("reward: unknown item \"%s\" is skipped", item.name.c_str());
}

}  // namespace

int GetRewardHelper::parseReward(const std::string& reward, std::vector<GetRewardItem>& items) {
  std::string rest = reward;
  int count = 0;
  // "coin_5000+eye_5+End" gives coin 5000, then eye 5; the remaining "End" has no underscore and
  // ends the loop. The plus is searched for only behind the underscore, so "gift+coin_5+" yields
  // the single name "gift+coin".
  for (;;) {
    const std::size_t underscore = rest.find('_');
    if (underscore == std::string::npos) break;
    const std::size_t plus = rest.find('+', underscore + 1);
    if (plus == std::string::npos) break;
    GetRewardItem item;
    item.name = rest.substr(0, underscore);
    bool clamped = false;
    if (parseLeadingInt(rest.substr(underscore + 1, plus - underscore - 1), item.count, clamped) && clamped)
      ENGINE_LOG_WARNING("reward: the count of \"%s\" is outside the int range; %d is taken",
                         item.name.c_str(), item.count);
    items.push_back(item);
    ++count;
    rest = rest.substr(plus + 1);
  }
  return count;
}

void GetRewardHelper::getRewardToUser(const std::string& reward) {
  if (!PlayerRecord::isAvalible()) {
    ENGINE_LOG_WARNING("reward \"%s\": no player record; nothing is applied", reward.c_str());
    return;
  }
  std::vector<GetRewardItem> items;
  parseReward(reward, items);
  PlayerRecord& record = PlayerRecord::getInstance();
  for (const GetRewardItem& item : items) applyItem(record, item);
  record.save();
}

}  // namespace Corvale
