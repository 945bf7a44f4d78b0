#pragma once

namespace Corvale {

// Stand-in until the ad cadence lands: no prompt is due.
class AdHelper {
 public:
  static bool shouldShowRechargeBanner() { return false; }
};

}  // namespace Corvale
