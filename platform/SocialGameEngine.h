#pragma once

#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// The host's social and service screens: feedback, offer wall, rate prompt,
// full-screen ads and web addresses. Leaderboards and achievements only write
// their console lines on this platform. The data init creates it; it lives
// until the process ends.
class SocialGameEngine : public Singleton<SocialGameEngine> {
 public:
  static SocialGameEngine* create();
  static void destroy();

  void feedback();
  // The int is not passed to the host.
  void showRewardWall(int kind);
  void customRate();
  // True when the host showed an ad.
  bool showFullScreenAds(int kind);
  void gotoURL(const std::string& address);
  static bool shouldRate() { return true; }

  void setHighScore(int score, const char* board);
  void unlockAchievement(const char* id, int steps);
  void launchGameCenterLeaderboard();

 private:
  SocialGameEngine();
};

}  // namespace Corvale
