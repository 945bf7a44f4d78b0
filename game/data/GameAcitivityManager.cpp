#include "game/data/GameAcitivityManager.h"

namespace Corvale {

bool s_doubleCoin = false;
bool s_doubleExp = false;
bool s_noCostRestart = false;

GameAcitivityManager* GameAcitivityManager::init() {
  if (GameAcitivityManager* existing = getSingletonPtr()) return existing;
  return new GameAcitivityManager();
}

void GameAcitivityManager::destroy() { delete getSingletonPtr(); }

}  // namespace Corvale
