#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace Corvale {

class GameWorld;
class PicObject;

// The base of the actions that take a board picture off or onto the board:
// the picture is locked in its world from the start, so touches ignore it,
// until the action's own end unlocks it. Picture and world are not owned.
class PictureAction : public engine::ActionInterval {
 public:
  // For create: the kind's own initWithDuration.
  bool init(float duration, PicObject* picture, GameWorld* world) {
    return initWithDuration(duration, picture, world);
  }
  // The interval's initialisation, then the lock; a kind adds its set-up.
  virtual bool initWithDuration(float duration, PicObject* picture, GameWorld* world);

 protected:
  // Unlocks the picture: its vanish is over and it leaves the board.
  void leaveBoard();
  void unlock();
  // (d - t) / d x 255, truncated; 0 once it is spent (and for no duration).
  static std::uint8_t fadingOpacity(float duration, float t);

  PicObject* m_picture = nullptr;
  GameWorld* m_world = nullptr;
};

}  // namespace Corvale
