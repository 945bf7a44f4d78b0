#include "game/data/GameRecord.h"

#include "engine/base/Log.h"
#include "platform/SocialGameEngine.h"

namespace Corvale {

GameRecord::GameRecord() {
  loadLocal();
  m_playerRecord.load();
  syncWithNet();
}

GameRecord::~GameRecord() {
  saveLocal();
  m_playerRecord.save();
}

GameRecord* GameRecord::create() {
  if (GameRecord* existing = getSingletonPtr()) return existing;
  return new GameRecord();
}

void GameRecord::destroy() { delete getSingletonPtr(); }

void GameRecord::unlockAchievement(const char* id) {
  if (id == nullptr || id[0] == '\0') {
    ENGINE_LOG_INFO("unlock null Achievement");
    return;
  }
  if (SocialGameEngine* social = SocialGameEngine::getSingletonPtr()) social->unlockAchievement(id, 1);
  ENGINE_LOG_INFO("unlock Achievement:%s\n", id);
}

}  // namespace Corvale
