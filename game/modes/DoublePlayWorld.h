#pragma once

#include "game/play/GameWorld.h"

namespace Corvale {

// One player's world of the two-players-on-one-device mode. Stand-in until
// that mode lands: a plain world.
class DoublePlayWorld : public GameWorld {
 public:
  // The player gave up (the other one wins).
  void endGameForGiveUp(bool) {}
};

}  // namespace Corvale
