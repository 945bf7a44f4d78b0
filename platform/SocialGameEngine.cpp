#include "platform/SocialGameEngine.h"

#include "engine/base/Log.h"

namespace Corvale {

SocialGameEngine* SocialGameEngine::create() {
  if (SocialGameEngine* existing = getSingletonPtr()) return existing;
  return new SocialGameEngine();
}

void SocialGameEngine::destroy() { delete getSingletonPtr(); }

void SocialGameEngine::setHighScore(int score, const char* board) {
  ENGINE_LOG_INFO("SocialGameEngine setHighScore %d,%s \n", score, board ? board : "");
}

void SocialGameEngine::unlockAchievement(const char* id, int) {
  ENGINE_LOG_INFO("SocialGameEngine unlockAchievement %s \n", id ? id : "");
}

}  // namespace Corvale
