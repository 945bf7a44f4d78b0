#pragma once

#include <string>

#include "game/play/GameWorld.h"

namespace Corvale {

// The online VS world. Stand-in until that mode lands: a plain world with no
// opponent.
class MultiPlayWorld : public GameWorld {
 public:
  std::string getEnemyName() const { return ""; }
  int getEnemyWinTimes() const { return 0; }
  int getEnemyEyePoint() const { return 0; }
};

}  // namespace Corvale
