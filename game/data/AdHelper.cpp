#include "game/data/AdHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Clock.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "game/data/PlayerRecord.h"
#include "platform/AnalyticsKit.h"
#include "platform/OnlineParams.h"
#include "platform/SocialGameEngine.h"

namespace Corvale {
namespace {

constexpr double kMaxCadence = 10000;

void showAd() { SocialGameEngine::create()->showFullScreenAds(0); }

// True, storing today, when `deltaDays` have passed since the stored day or
// the day went back (a new year, a clock set back); a key never stored reads day 0.
bool allowOncePerDays(const char* key, int deltaDays) {
  const int today = engine::readClock().local.dayOfYear;
  const int64_t passed = int64_t{today} - getConfigInt(key);
  if (passed >= 0 && passed < deltaDays) return false;
  saveConfigInt(key, today);
  return true;
}

}  // namespace

int AdHelper::resultAdCadence(int level) {
  const int maxShow = AnalyticsKit::getConfigInt(OnlineParams::kSPMaxShow);
  const int minShow = AnalyticsKit::getConfigInt(OnlineParams::kSPMinShow);
  // Single precision as the cadence was tuned; the difference in a wide type.
  const float step = static_cast<float>(int64_t{maxShow} - minShow) / static_cast<float>(kSPShowLevel - 1);
  const float v = static_cast<float>(maxShow) - static_cast<float>(level) * step;
  // Cut toward zero in a wide type, then kept where the remainder test works.
  double k = minShow;
  if (static_cast<float>(minShow) < v) k = std::trunc(std::min<double>(v, kMaxCadence));
  return static_cast<int>(std::clamp(k, 1.0, kMaxCadence));
}

void AdHelper::checkEndShowAds() {
  if (!PlayerRecord::isAvalible()) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  const int k = resultAdCadence(record.level);
  ++record.adResultCount;
  if (AnalyticsKit::getConfigFlag(OnlineParams::kSPShowAtEndFrame) && record.adResultCount % k == 0) showAd();
}

void AdHelper::checkPauseShowAds() {
  if (!PlayerRecord::isAvalible() || !AnalyticsKit::getConfigFlag(OnlineParams::kSPShowAtPauseUI)) return;
  if (PlayerRecord::getInstance().level >= AnalyticsKit::getConfigInt(OnlineParams::kSPPauseLevel)) showAd();
}

bool AdHelper::shouldShowRate() {
  if (!SocialGameEngine::shouldRate()) return false;
  return allowOncePerDays(ConfigKeys::kRatePromptDay,
                          AnalyticsKit::getConfigInt(OnlineParams::kRateDeltaDay));
}

bool AdHelper::shouldShowWinShare() {
  return allowOncePerDays(ConfigKeys::kSharePromptDay,
                          AnalyticsKit::getConfigInt(OnlineParams::kShareDeltaDay));
}

bool AdHelper::shouldShowRechargeBanner() {
  return allowOncePerDays(ConfigKeys::kLastRechargeDay,
                          AnalyticsKit::getConfigInt(OnlineParams::kRechargeDeltaDay));
}

bool AdHelper::shouldShowFailShare() {
  if (!PlayerRecord::isAvalible()) return false;
  const PlayerRecord& record = PlayerRecord::getInstance();
  return record.rebornNum == 0 && record.coins < 500;
}

bool AdHelper::isHasCharged() { return getConfigString(ConfigKeys::kHasCharged) == "1"; }

}  // namespace Corvale
