/*
 * Pays the coins and items earned outside play: for an offer taken up, a share, a bought coin pack
 * or a bound account. The paying functions do nothing while no PlayerRecord is available.
 * Once-only rewards are held back by flags, either config-store keys that hold "1" or
 * bindRewardGiven in the record. Both purchase entry points check their row or index first and
 * then meet in payPurchase, which credits the coins and brings the recharge keys up to date.
 */
#include "game/data/OneOffRewards.h"

#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "framework/LocaleManager.h"
#include "framework/StringFormat.h"
#include "game/data/AdHelper.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GetRewardHelper.h"
#include "game/data/HostCallbacks.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/panels/ChargeRewardUICreateHelper.h"
#include "game/panels/RewardHelpUI.h"
#include "game/panels/RewardIconSprite.h"
#include "platform/SocialGameEngine.h"
#include "ui/GameAssistant.h"

namespace Corvale {

// Indexed by the same row as the two charge lists below, so all three must keep their order and
// length. Row 2 pays 5000 coins and counts as 6 on either list; the lists differ only from row 4
// on.
const int kCoinPackCoins[kCoinPackCount] = {750, 2400, 5000, 11000, 23000, 68000, 130000};
const std::vector<int> kChargeValuesDollar = {1, 3, 6, 12, 24, 65, 125};
const std::vector<int> kChargeValuesYuan = {1, 3, 6, 12, 25, 68, 128};

int TotalChargeNum = 0;

namespace {

// The sounds of rows 0 to 4; the larger rows play the last.
const AudioEngine::SoundId kPackSounds[] = {202, 203, 204, 205, 206};
// The pop-up in bindWeiboSuccess spells out the same four amounts by hand, so a change here has to
// be made there too.
constexpr const char* kBindReward = "coin_5000+restart_5+eye_5+time_5+End";

// Anything other than exactly "1" counts as off.
bool isOn(const char* key) { return getConfigString(key) == "1"; }

void toastWith(const char* key, int number) {
  showAndroidToast(formatFromData(LocaleManager::getLocalizedString(key), {number}, key));
}

// The toast appears only when this report finishes the activity; without a manager the report is
// dropped.
void feedActivity(int type, int value) {
  GameAcitivityManager* activities = GameAcitivityManager::getSingletonPtr();
  if (activities != nullptr && activities->isFinishActivity(type, value))
    showAndroidToast(LocaleManager::getLocalizedString(RewardTexts::kTaskReward));
}

// A free-coin offer: paid once per installation when the player left for it.
bool payOffer(const char* paidKey, const char* leftKey, const char* toast, int coins) {
  // Example: left "1" and paid not yet "1" pays, then turns them to "0" and "1", so the next call
  // stops at this test.
  if (isOn(paidKey) || !isOn(leftKey)) return false;
  toastWith(toast, coins);
  PlayerRecord& record = PlayerRecord::getInstance();
  // Kind 0 keeps the amount as announced in the toast; addCoin doubles kind 1 while double coins
  // are on.
  record.addCoin(coins, 0);
  saveConfigString(leftKey, "0");
  saveConfigString(paidKey, "1");
  record.save();
  return true;
}

// The next amount to reach: the first of s1..s4 above the total, s4 at or
// past it, 0 below s0.
int rechargeTier(const std::vector<int>& s, int total) {
  // Reads s[0] to s[4], so the list needs at least five values. With the yuan list a total of 7
  // gives 12, and a total of 30 gives 25, since the two largest packs are no tiers.
  if (total < s[0]) return 0;
  for (int i = 1; i < 5; ++i)
    if (total < s[static_cast<std::size_t>(i)]) return s[static_cast<std::size_t>(i)];
  return s[4];
}

// Steps 1 to 7 of a purchase; `alert` in place of the save.
void payPurchase(int coins, AudioEngine::SoundId sound, const std::vector<int>& chargeValues, int index,
                 bool alert) {
  feedActivity(5, coins);
  PlayerRecord& record = PlayerRecord::getInstance();
  record.addCoin(coins, 0);
  AudioEngine::playSound(sound);
  // With the alert the coins are only in memory until the record is next saved.
  if (alert) {
    showSimpleAlertView(
        formatFromData(LocaleManager::getLocalizedString(RewardTexts::kBought), {coins}, "purchase alert"));
  } else {
    record.save();
  }
  const int today = engine::readClock().local.dayOfYear;
  // kHasCharged is read here before the last line sets it, which is how the first purchase opens
  // the pop-up. Setting it earlier would leave the decision to shouldShowRechargeBanner alone.
  if (!isOn(ConfigKeys::kHasCharged) || AdHelper::shouldShowRechargeBanner()) {
    ModuleUI::addModuleUI(ChargeRewardUICreateHelper::createRewardHelpUI(true), true);
    saveConfigInt(ConfigKeys::kLastRechargeDay, today);
  }
  // Added before the tier is worked out, so the stored tier already includes this purchase.
  TotalChargeNum += chargeValues[static_cast<std::size_t>(index)];
  saveConfigInt(ConfigKeys::kMaxChargeNum, rechargeTier(chargeValues, TotalChargeNum));
  saveConfigString(ConfigKeys::kHasCharged, "1");
}

}  // namespace

void checkBeginSendCoin() {
  if (!PlayerRecord::isAvalible()) return;
  // When shouldRate is false the rating offer is passed over, not ended: the follow and video
  // offers still get their turn.
  if (SocialGameEngine::shouldRate() &&
      payOffer(ConfigKeys::kRatedNotSendCoin, ConfigKeys::kHasRate, RewardTexts::kRated, 100))
    return;
  if (payOffer(ConfigKeys::kFollowedNotSendCoin, ConfigKeys::kHasFollow, RewardTexts::kFollowed, 100)) return;
  payOffer(ConfigKeys::kWatchedVideoNotSendCoin, ConfigKeys::kHasWatch, RewardTexts::kWatched, 50);
}

void sendWeiboLogicOnSendSuccess(int kind) {
  if (!PlayerRecord::isAvalible()) return;
  // Only kind 1 pays, and only once. Every kind, even one outside 0 to 2, goes on to the share
  // count, activity and mission below.
  if (kind == 1) {
    if (!isOn(ConfigKeys::kSharedNotSendCoin)) {
      toastWith(RewardTexts::kShared, 50);
      PlayerRecord& record = PlayerRecord::getInstance();
      record.addCoin(50, 0);
      saveConfigString(ConfigKeys::kSharedNotSendCoin, "1");
      record.save();
    }
  } else if (kind == 0) {
    showSimpleAlertView(
        "\xE6\x81\xAD\xE5\x96\x9C\xE4\xBD\xA0\xE5\x88\x86\xE4\xBA\xAB\xE6\x88\x90\xE5\x8A\x9F");
  } else if (kind == 2) {
    // The result screens' shares thank the player and pay nothing.
    toastWith(RewardTexts::kShared, 2);
  }
  int shares = 0;
  achivementConfigAdd(ConfigKeys::kShareCount, shares);
  feedActivity(3, 1);
  // Relies on achivementConfigAdd having put the new count into `shares`. The match is exact, so
  // share 50 unlocks its achievement and share 51 none.
  const char* achievement = shares == 1     ? "grp.shareGame1"
                            : shares == 50  ? "grp.shareGame50"
                            : shares == 100 ? "grp.shareGame100"
                                            : nullptr;
  if (achievement != nullptr)
    if (GameRecord* game = GameRecord::getSingletonPtr()) game->unlockAchievement(achievement);
  if (MissionManager* missions = MissionManager::getSingletonPtr()) missions->checkMission(11, 0);
}

void sendWeiboLogicOnSendFail() { showSimpleAlertView("\xE5\x88\x86\xE4\xBA\xAB\xE5\xA4\xB1\xE8\xB4\xA5"); }

void buyCoinSuccess(int row) {
  if (row < 0 || row >= kCoinPackCount) {
    ENGINE_LOG_WARNING("coin purchase: pack %d is outside 0 to %d; nothing is paid", row, kCoinPackCount - 1);
    return;
  }
  if (!PlayerRecord::isAvalible()) return;
  const std::size_t i = static_cast<std::size_t>(row);
  // Row 2 plays sound 204; rows 4, 5 and 6 all end at index 4, sound 206.
  const AudioEngine::SoundId sound = kPackSounds[std::min<std::size_t>(i, 4)];
  payPurchase(kCoinPackCoins[i], sound, isBuyCoinIAPPriceType() ? kChargeValuesDollar : kChargeValuesYuan,
              row, false);
}

void bindWeiboSuccess() {
  if (!PlayerRecord::isAvalible()) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  // The flag in the record decides about payment, so a repeated bind skips both the reward and the
  // pop-up.
  if (record.bindRewardGiven == 0) {
    // Paid here, so closing the pop-up with the back key cannot lose it.
    GetRewardHelper::getRewardToUser(kBindReward);
    static const char* const kIcons[][2] = {{"UI/p8/Pic_Casino_Icon24.png", "+5000"},
                                            {"UI/p8/Pic_Casino_Icon21.png", "+5"},
                                            {"UI/p8/Pic_Casino_Icon17.png", "+5"},
                                            {"UI/p8/Pic_Casino_Icon15.png", "+5"}};
    engine::Node* icons[4] = {};
    for (int k = 0; k < 4; ++k) icons[k] = RewardIconSprite::create(kIcons[k][0], kIcons[k][1], 0.6f);
    RewardHelpUI* popup = new RewardHelpUI(4, 1, 4, icons,
                                           "\xE6\x84\x9F\xE8\xB0\xA2\xE7\xBB\x91\xE5\xAE\x9A\xE5\xBE\xAE\xE5"
                                           "\x8D\x9A\xE8\xB4\xA6\xE5\x8F\xB7\xEF\xBC\x8C"
                                           "\xE9\x82\x80\xE8\xAF\xB7\xE6\x9B\xB4\xE5\xA4\x9A\xE5\xA5\xBD\xE5"
                                           "\x8F\x8B\xE6\x9D\xA5\xE7\x8E\xA9\xE5\x90\xA7"
                                           "\xEF\xBC\x81",
                                           LocaleManager::getLocalizedString("recharge"),
                                           LocaleManager::getLocalizedString("getReward"),
                                           LocaleManager::getLocalizedString("Quit"));
    popup->setRewardString("");
    ModuleUI::addModuleUI(popup, true);
    record.bindRewardGiven = 1;
  }
  saveConfigInt(ConfigKeys::kBindRewardGiven, 1);
}

}  // namespace Corvale

void chargeReward(int coins, int soundId, const std::vector<int>& chargeValues, int index) {
  // Five values are the least rechargeTier can read, and index must fit because payPurchase uses
  // it without a check of its own.
  if (!Corvale::PlayerRecord::isAvalible() || chargeValues.size() < 5 || index < 0 ||
      index >= static_cast<int>(chargeValues.size())) {
    ENGINE_LOG_WARNING("charge reward: index %d of %zu charge values is no purchase", index,
                       chargeValues.size());
    return;
  }
  Corvale::payPurchase(coins, static_cast<Corvale::AudioEngine::SoundId>(soundId), chargeValues, index, true);
}
