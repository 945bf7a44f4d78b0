/*
 * Computes a linear fade, 127 at its halfway point, and unlocks a picture unless there is no
 * world.
 */
#include "game/play/VanishSteps.h"

#include "game/play/GameWorld.h"

namespace Corvale {

std::uint8_t fadingOpacity(float duration, float t) {
  if (duration <= 0 || t >= duration) return 0;
  return static_cast<std::uint8_t>((duration - t) / duration * 255);
}

void leaveBoard(GameWorld* world, PicObject* picture) {
  if (world == nullptr) return;
  world->unlockPicObj(picture);
}

}  // namespace Corvale
