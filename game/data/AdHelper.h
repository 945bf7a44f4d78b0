#pragma once

namespace Corvale {

// When the host's full-screen ads and the once-every-few-days prompts show.
// No state of its own: it reads the online switches, the player record and
// the days stored in the host's config store.
class AdHelper {
 public:
  // Player levels over which the result-ad cadence falls from SPMaxShow to SPMinShow.
  static constexpr int kSPShowLevel = 10;

  // Counts a result screen (for this run only) and shows an ad after every
  // k-th one while SPShowAtEndFrame is on.
  static void checkEndShowAds();
  // An ad when SPShowAtPauseUI is on and the player's level has reached SPPauseLevel.
  static void checkPauseShowAds();
  // The once-per-days prompts: a true answer stores today, starting the next wait.
  static bool shouldShowRate();
  static bool shouldShowWinShare();
  static bool shouldShowRechargeBanner();
  // No revive hearts and fewer than 500 coins.
  static bool shouldShowFailShare();
  // The config string "HasCharged" is exactly "1".
  static bool isHasCharged();

  // k of checkEndShowAds for a level: at least 1 and at most 10,000 whatever
  // the online values.
  static int resultAdCadence(int level);
};

}  // namespace Corvale
