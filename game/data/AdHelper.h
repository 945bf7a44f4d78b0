#pragma once

namespace Corvale {

// Stand-in until the ad cadence lands: no prompt is due.
class AdHelper {
 public:
  static bool shouldShowRechargeBanner() { return false; }
  // The pause panel's full-screen ad; none until the ad cadence lands.
  static void checkPauseShowAds() {}
};

}  // namespace Corvale
