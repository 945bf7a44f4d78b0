#pragma once

#include <string>

namespace Corvale {

// The kinds of online parameter: an int with its built-in default (used when
// the parameter is empty), a flag (on only for exactly "1") and a text (empty
// when unset). All are strings on the wire.
enum class OnlineParamType { Int, Flag, String };

struct OnlineParam {
  const char* key;
  OnlineParamType type;
  int defaultValue;  // Int only
};

// Every online parameter the game reads, with its type and default.
#define CORVALE_ONLINE_PARAMS(X)                              \
  /* full-screen ads */                                       \
  X(kSPShowAtLevelCard, "SPShowAtLevelCard", Flag, 0)         \
  X(kSPShowAtPauseUI, "SPShowAtPauseUI", Flag, 0)             \
  X(kSPShowAtEndFrame, "SPShowAtEndFrame", Flag, 0)           \
  X(kSPMaxShow, "SPMaxShow", Int, 10)                         \
  X(kSPMinShow, "SPMinShow", Int, 2)                          \
  X(kSPPauseLevel, "SPPauseLevel", Int, 10)                   \
  X(kSPPauseCount, "SPPauseCount", Int, 2)                    \
  /* prompts */                                               \
  X(kRateLevel, "RateLevel", Int, 3)                          \
  X(kRateDeltaDay, "RateDeltaDay", Int, 2)                    \
  X(kShareDeltaDay, "ShareDeltaDay", Int, 1)                  \
  /* videos and shop texts */                                 \
  X(kShowVideoAdBtnPercent, "ShowVideoAdBtnPercent", Int, 80) \
  X(kExtraTimeAfterVideo, "extraTimeAfterVideo", Int, 10)     \
  X(kYoukuVideoURL, "YoukuVideoURL", String, 0)               \
  X(kYoutubeVideoURL, "YoutubeVideoURL", String, 0)           \
  X(kStoreShareText, "StoreShareText", String, 0)             \
  X(kCV2StoreURL, "CV2StoreURL", String, 0)                   \
  /* rewards and missions */                                  \
  X(kLevelUpGetCoinK, "LevelUpGetCoinK", Int, 20)             \
  X(kStageClearGetCoinK, "StageClearGetCoinK", Int, 200)      \
  X(kMissionShowPercent, "MissionShowPercent", Int, 10)       \
  X(kVSlevelUpK, "VSlevelUpK", Int, 50)                       \
  X(kVSwinFindObjNum, "VSwinFindObjNum", Int, 15)             \
  X(kRechargeDeltaDay, "RechargeDeltaDay", Int, 7)            \
  X(kRechargeValueK, "RechargeValueK", Int, 3)                \
  X(kFirstChargeEyeNum, "FirstChargeEyeNum", Int, 10)         \
  X(kRebornAutoNum, "RebornAutoNum", Int, 3)                  \
  X(kRebornAutoCD, "RebornAutoCD", Int, 300)                  \
  /* switches */                                              \
  X(kEnableMultiPlay, "EnableMultiPlay", Flag, 0)             \
  X(kEnableSocialBind, "EnableSocialBind", Flag, 0)           \
  X(kIsOpenRewardWall, "IsOpenRewardWall", Flag, 0)           \
  /* items and slot machine */                                \
  X(kFastBuyK, "FastBuyK", Int, 120)                          \
  X(kFastBuy, "FastBuy", Int, 0)                              \
  X(kGamblingSubPercent, "GamblingSubPercent", Int, 10)       \
  X(kGamblingLowReward, "GamblingLowReward", Int, 30)         \
  X(kGamblingNew, "GamblingNew", Int, 0)                      \
  X(kConfigParamLuckLevel, "ConfigParamLuckLevel", Int, 5)    \
  /* random bosses */                                         \
  X(kChallengeBossAppeared, "ChallengeBossAppeared", Int, 3)  \
  X(kMaxInterval, "MaxInterval", Int, 10)                     \
  X(kMinInterval, "MinInterval", Int, 3)                      \
  X(kMaxLevel, "maxLevel", Int, 30)                           \
  /* goals per stage */                                       \
  X(kObjMinLevel, "ObjMinLevel", Int, 1)                      \
  X(kObjMaxLevel, "ObjMaxLevel", Int, 1)                      \
  X(kObjLevelNumber, "ObjLevelNumber", Int, 3)                \
  X(kDivObjMinLevel, "DivObjMinLevel", Int, 1)                \
  X(kDivObjMaxLevel, "DivObjMaxLevel", Int, 1)                \
  X(kDivObjLevelNumber, "DivObjLevelNumber", Int, 3)          \
  X(kDivRewardAddVal, "DivRewardAddVal", Int, 1)              \
  /* update notice */                                         \
  X(kGameVersion, "GameVersion", Int, 150)                    \
  X(kUpdateContent, "UpdateContent", String, 0)               \
  /* daily rewards */                                         \
  X(kDailyReward1, "DailyReward1", String, 0)                 \
  X(kDailyReward2, "DailyReward2", String, 0)                 \
  X(kDailyReward3, "DailyReward3", String, 0)                 \
  X(kDailyReward4, "DailyReward4", String, 0)                 \
  X(kDailyReward5, "DailyReward5", String, 0)                 \
  X(kDailyReward6, "DailyReward6", String, 0)                 \
  X(kDailyReward7, "DailyReward7", String, 0)                 \
  /* timed activity */                                        \
  X(kAcitivityStartDay2, "AcitivityStartDay2", String, 0)     \
  X(kAcitivityEndDay2, "AcitivityEndDay2", String, 0)         \
  X(kAcitivityTitle, "AcitivityTitle", String, 0)             \
  X(kAcitivityDescription, "AcitivityDescription", String, 0) \
  X(kAcitivityType, "AcitivityType", String, 0)               \
  X(kAcitivityReward, "AcitivityReward", String, 0)           \
  X(kActivityGotoUrl, "ActivityGotoUrl", String, 0)

namespace OnlineParams {
#define CORVALE_ONLINE_PARAM_CONSTANT(name, key, type, value) \
  constexpr OnlineParam name{key, OnlineParamType::type, value};
CORVALE_ONLINE_PARAMS(CORVALE_ONLINE_PARAM_CONSTANT)
#undef CORVALE_ONLINE_PARAM_CONSTANT
}  // namespace OnlineParams

// Every parameter above, in order.
constexpr OnlineParam kOnlineParamTable[] = {
#define CORVALE_ONLINE_PARAM_ROW(name, key, type, value) OnlineParams::name,
    CORVALE_ONLINE_PARAMS(CORVALE_ONLINE_PARAM_ROW)
#undef CORVALE_ONLINE_PARAM_ROW
};

// The table's row of a key, or null.
const OnlineParam* findOnlineParam(const std::string& key);

// Seconds of play time a watched video pays: "extraTimeAfterVideo", where a
// value below 0 keeps the built-in 10 with a warning, so a video never takes
// time away. The one reading of it.
int readExtraTimeAfterVideo();

}  // namespace Corvale
