#pragma once

#include <cstdint>

namespace Corvale {

class GameWorld;
class PicObject;

// What the vanish actions share: the opacity of a fade and the picture's
// way off the board.

// (d - t) / d x 255, truncated; 0 once it is spent (and for no duration).
std::uint8_t fadingOpacity(float duration, float t);

// Unlocks the picture: its vanish is over and it leaves the board.
void leaveBoard(GameWorld* world, PicObject* picture);

}  // namespace Corvale
