#include "game/data/GameRecord.h"

#include "engine/base/Log.h"
#include "platform/SocialGameEngine.h"

namespace Corvale {

GameRecord::GameRecord() {
  loadLocal();
  m_playerRecord.load();
  syncWithNet();
}

// The player record's own destruction saves it, with the side-map and VS
// values: a second save here would only rotate the backup onto this same
// record and lose the previous one.
GameRecord::~GameRecord() { saveLocal(); }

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
