#pragma once

#include <map>

#include "framework/PimSingleton.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

// Owns the one PlayerRecord (loaded on creation, saved on destruction) and
// passes achievements to the platform.
class GameRecord : public Singleton<GameRecord> {
 public:
  static GameRecord* create();
  static void destroy();

  PlayerRecord& getPlayerRecord() { return m_playerRecord; }

  // A null or empty id is only logged.
  void unlockAchievement(const char* id);

  void loadLocal() {}
  void syncWithNet() {}
  void saveLocal() {}

 private:
  GameRecord();
  ~GameRecord();

  std::map<int, int> m_unused;
  PlayerRecord m_playerRecord;
};

}  // namespace Corvale
