/*
 * Passes social and service requests to the host, mostly after a log line, through one object that
 * create makes once and then hands back on later calls. Scores, achievements and the leaderboard
 * end at their log line and make no host call.
 */
#include "platform/SocialGameEngine.h"

#include "engine/base/Log.h"
#include "framework/HostMethodNames.h"

namespace Corvale {

SocialGameEngine* SocialGameEngine::create() {
  if (SocialGameEngine* existing = getSingletonPtr()) return existing;
  return new SocialGameEngine();
}

// Deleting a null pointer does nothing, so a call without an engine has no effect.
void SocialGameEngine::destroy() { delete getSingletonPtr(); }

SocialGameEngine::SocialGameEngine() { ENGINE_LOG_INFO("SocialGameEngine initialized "); }

void SocialGameEngine::feedback() { callHostVoid(HostMethod::kFeedBack); }

void SocialGameEngine::showRewardWall(int) {
  ENGINE_LOG_INFO("Show reward wall");
  callHostVoid(HostMethod::kShowRewardWall);
}

void SocialGameEngine::customRate() {
  ENGINE_LOG_INFO("Show custom Rate");
  callHostVoid(HostMethod::kCustomRate);
}

bool SocialGameEngine::showFullScreenAds(int kind) {
  ENGINE_LOG_INFO("showFullScreenAds");
  return callHostBool(HostMethod::kShowAds, {kind});
}

void SocialGameEngine::gotoURL(const std::string& address) {
  ENGINE_LOG_INFO("Goto URL: %s\n", address.c_str());
  callHostVoid(HostMethod::kServiceGotoURL, {address});
}

void SocialGameEngine::setHighScore(int score, const char* board) {
  // A null board is logged as empty text, because a null given to %s is undefined.
  ENGINE_LOG_INFO("SocialGameEngine setHighScore %d,%s \n", score, board ? board : "");
}

void SocialGameEngine::unlockAchievement(const char* id, int) {
  ENGINE_LOG_INFO("SocialGameEngine unlockAchievement %s \n", id ? id : "");
}

void SocialGameEngine::launchGameCenterLeaderboard() { ENGINE_LOG_INFO("LeaderBoard shows"); }

}  // namespace Corvale
