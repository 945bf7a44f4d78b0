#include "platform/SocialGameEngine.h"

#include "engine/base/Log.h"
#include "framework/HostMethodNames.h"

namespace Corvale {

SocialGameEngine* SocialGameEngine::create() {
  if (SocialGameEngine* existing = getSingletonPtr()) return existing;
  return new SocialGameEngine();
}

void SocialGameEngine::destroy() { delete getSingletonPtr(); }

bool SocialGameEngine::showFullScreenAds(int kind) {
  ENGINE_LOG_INFO("showFullScreenAds");
  return callHostBool({HostClass::kGameHelper, "showAds", "(I)Z"}, {kind});
}

void SocialGameEngine::setHighScore(int score, const char* board) {
  ENGINE_LOG_INFO("SocialGameEngine setHighScore %d,%s \n", score, board ? board : "");
}

void SocialGameEngine::unlockAchievement(const char* id, int) {
  ENGINE_LOG_INFO("SocialGameEngine unlockAchievement %s \n", id ? id : "");
}

}  // namespace Corvale
