/*
 * Keeps the keys of the host's key-value store in one macro list and expands it twice: into a
 * named string constant per key, and into a table that also gives each key's value type. A row
 * added to the list therefore reaches both, in the same order. The key strings are what saved
 * values are found under, so changing one leaves the value stored under the old string unread,
 * while renaming a constant affects only code and the name shown in the table.
 */
#pragma once

namespace Corvale {

// The list's type column holds the bare word Int or String, and the table's macro puts
// ConfigValueType:: in front of it, so the enumerators must be spelled as in that column. A row
// with another word would pass through the constants, which ignore the type, and fail to compile
// in the table until an enumerator of that name is added here.
enum class ConfigValueType { Int, String };

// Every key of the host's key-value store, with the accessor pair it is used
// through. A key serves one value only; later features add theirs here. Keys
// ending in "%d" are formats, filled with an index.
#define CORVALE_CONFIG_KEYS(X)                                    \
  /* daily reward */                                              \
  X(kDailyRewardClaimTime, "dc2b", String)                        \
  X(kDailyRewardDayIndex, "cre2x", Int)                           \
  /* update notice, prompts and purchases */                      \
  X(kAnnouncedGameVersion, "bre3c", Int)                          \
  X(kRatePromptDay, "lrt8ks9dy", Int)                             \
  X(kSharePromptDay, "zcrc2gj31ro", Int)                          \
  X(kLastRechargeDay, "LastRechargeDay", Int)                     \
  X(kHasCharged, "HasCharged", String)                            \
  X(kMaxChargeNum, "MaxChargeNum", Int)                           \
  /* free-coin offers and one-off rewards */                      \
  X(kHasRate, "hasRate", String)                                  \
  X(kHasFollow, "hasFollow", String)                              \
  X(kHasWatch, "hasWatch", String)                                \
  X(kHasShare, "hasShare", String)                                \
  X(kRatedNotSendCoin, "kRatedNotSendCoin", String)               \
  X(kFollowedNotSendCoin, "kFollowedNotSendCoin", String)         \
  X(kWatchedVideoNotSendCoin, "kWatchedVideoNotSendCoin", String) \
  X(kHasRateApp, "kHasRateApp", String)                           \
  X(kSharedNotSendCoin, "kSharedNotSendCoin", String)             \
  X(kShareCount, "shareCount", Int)                               \
  X(kBindRewardGiven, "hz2sbi32wb", Int)                          \
  /* player record values kept outside the save file */           \
  X(kGiftChips, "ss02ch20Nx0m", Int)                              \
  X(kRebornCountdown, "x32le721t02me", Int)                       \
  X(kBossAppearCountdown, "bAp52L89al", Int)                      \
  X(kSlotMachineUnlock, "xxretsd2", Int)                          \
  X(kInSideMap, "456d222i111v", Int)                              \
  X(kSideMapChapter, "123d456i789v", Int)                         \
  X(kSideMapLevel, "789d123i456v", Int)                           \
  X(kSideMapTimesFormat, "divTimes_%d", Int)                      \
  X(kVsPoints, "153e923ye0p8s0", Int)                             \
  X(kVsLevel, "43le7v124iVs9", Int)                               \
  X(kVsExp, "23ato92e9asxp", Int)                                 \
  X(kVsWins, "vsWinCount", Int)                                   \
  /* result screen */                                             \
  X(kResultFirstHint1, "nfr8sxl1", String)                        \
  X(kResultFirstHint2, "nfr3sta2", String)                        \
  X(kResultFirstFail, "firstFailMarked", String)                  \
  X(kIsNotFirstReborn, "isNotFirstReborn", String)                \
  X(kEndlessCount, "endlessCount", Int)                           \
  /* timed activities */                                          \
  X(kActivityRewardPending, "atv20zre23ard", Int)                 \
  X(kActivityField0, "csa9astar920da", String)                    \
  X(kActivityField1, "csa9astar921da", String)                    \
  X(kActivityField2, "csa9astar922da", String)                    \
  X(kActivityField3, "csa9astar923da", String)                    \
  X(kActivityField4, "csa9astar924da", String)                    \
  X(kActivityField5, "csa9astar925da", Int)                       \
  X(kActivityField6, "csa9astar926da", String)                    \
  X(kActivityField7, "csa9astar927da", String)                    \
  X(kActivityCount, "csa9astar928da", Int)                        \
  X(kActivityTitleFormat, "activityTitle%d", String)              \
  X(kActivityTypeFormat, "activityType%d", Int)                   \
  X(kActivityRewardFormat, "activityReward%d", String)            \
  X(kActivityDescriptionFormat, "activityDescription%d", String)  \
  X(kActivityEndDayFormat, "enDay%d", String)                     \
  X(kActivityStartDayFormat, "startDay%d", String)                \
  X(kActivityIdFormat, "activityID%d", String)                    \
  X(kActivityShareCount, "AcitivityShareCount", Int)              \
  X(kActivityGameCount, "AcitivityGameCount", Int)                \
  /* achievement and mission counters */                          \
  X(kEyeUsed, "ezdcwa982x", Int)                                  \
  X(kClockUsed, "timeNumber", Int)                                \
  X(kBroomUsed, "cxkl290ak1s", Int)                               \
  X(kDirtTapped, "shitNumber", Int)                               \
  X(kChestOpened, "boxNumber", Int)                               \
  X(kBombCount, "bq821kanu", Int)                                 \
  X(kItemsBought, "b290a2lka", Int)                               \
  X(kMultyPlay, "MultyPlay", Int)                                 \
  X(kTurnGamblingTimes, "turnGamblingTimes", Int)                 \
  X(kPlayGamblingTimes, "playGamblingTimes", Int)                 \
  X(kCompeleMission, "compeleMission", Int)                       \
  X(kPendingMissionCards, "pendingMissionCards", String)          \
  X(kTouchPlane, "touchPlane", Int)                               \
  X(kWinTimesInGame, "winTimesInGame", Int)

namespace ConfigKeys {
// The row X(kVsWins, "vsWinCount", Int) becomes a constant kVsWins with the value "vsWinCount".
// The type is dropped, so the compiler does not notice a key used with the wrong accessor pair;
// only the table records which one belongs to it. Being inline, each constant is one object across
// all the sources that include this header.
#define CORVALE_CONFIG_KEY_CONSTANT(name, key, type) inline constexpr const char* name = key;
// A constant name used twice in the list stops the build here, as it would be defined twice in
// this namespace. A key string used twice compiles, so the rule of one value per key needs care
// when a row is added.
CORVALE_CONFIG_KEYS(CORVALE_CONFIG_KEY_CONSTANT)
#undef CORVALE_CONFIG_KEY_CONSTANT
}  // namespace ConfigKeys

// The table fills its rows by position, so these members must keep the order name, key, type. The
// first two are both strings: swapping them would still compile and would exchange the names with
// the keys.
struct ConfigKeyInfo {
  const char* constant;  // the constant's name, for messages
  // For a format row this is the unfilled pattern. The row holds "divTimes_%d", so a plain
  // comparison with the filled key "divTimes_3" does not find it.
  const char* key;
  // Comes from the same row as the key, so a change of type in the list shows up here without a
  // second edit.
  ConfigValueType type;
};

// Every constant above, in order.
constexpr ConfigKeyInfo kConfigKeyTable[] = {
#define CORVALE_CONFIG_KEY_ROW(name, key, type) {#name, key, ConfigValueType::type},
    CORVALE_CONFIG_KEYS(CORVALE_CONFIG_KEY_ROW)
#undef CORVALE_CONFIG_KEY_ROW
};

}  // namespace Corvale
