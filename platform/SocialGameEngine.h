#pragma once

#include "framework/PimSingleton.h"

namespace Corvale {

// Stand-in until the host bridge lands: the leaderboard and achievement calls
// write their console lines only, as they do on this platform.
class SocialGameEngine : public Singleton<SocialGameEngine> {
 public:
  static SocialGameEngine* create();
  static void destroy();

  // Stand-in until the host bridge lands: GameHelper.showAds; true when the host showed an ad.
  bool showFullScreenAds(int kind);

  void setHighScore(int score, const char* board);
  void unlockAchievement(const char* id, int steps);

  // The rating offer may pay: always.
  static bool shouldRate() { return true; }
};

}  // namespace Corvale
