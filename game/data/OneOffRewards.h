#pragma once

#include <vector>

namespace Corvale {

// The one-off rewards' locale keys.
namespace RewardTexts {
inline constexpr const char* kRated = "Thanks for your rating,Send you %d coins";
inline constexpr const char* kFollowed = "Thanks for following us,Send you %d coins";
inline constexpr const char* kWatched = "Thanks for watching game trailer,Send you %d coins";
inline constexpr const char* kShared = "Thanks for sharing the game\xEF\xBC\x8Csend you %d coins!";
inline constexpr const char* kTaskReward = "Please get the reward when completing the task!";
inline constexpr const char* kBought = "Buying %d gold coins successfully.";
}  // namespace RewardTexts

// The coin packs by the row the host reports (0 to 6).
constexpr int kCoinPackCount = 7;
extern const int kCoinPackCoins[kCoinPackCount];
// Charge values of the packs on the dollar and the yuan price list.
extern const std::vector<int> kChargeValuesDollar;
extern const std::vector<int> kChargeValuesYuan;

// The charge values of the packs bought in this run; 0 at every start.
extern int TotalChargeNum;

// The free-coin offers the player left for from the shop (rate, follow,
// trailer): pays at most one per return to the foreground, rating first, and
// saves.
void checkBeginSendCoin();
// The share reward of a share kind (1 the shop's offer, 2 a result screen).
void sendWeiboLogicOnSendSuccess(int kind);
void sendWeiboLogicOnSendFail();
// The purchase of the pack in row 0 to 6: pays, saves, and keeps the top-up
// keys. Another row is refused with a log line.
void buyCoinSuccess(int row);
// The social-account bind reward: paid and saved at once, its pop-up opened
// once; "hz2sbi32wb" is stored in any case.
void bindWeiboSuccess();

}  // namespace Corvale

// The purchase reward with values given by the caller; it does not save.
// Nothing calls it.
void chargeReward(int coins, int soundId, const std::vector<int>& chargeValues, int index);
