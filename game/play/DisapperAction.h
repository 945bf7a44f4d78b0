#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace Corvale {

class GameWorld;
class PicObject;

// A found picture spins, shrinks to a third of its fitted width and fades
// out; the picture is locked in its world, so touches ignore it, until the
// last step, which unlocks it. Runs on the picture's sprite.
class DisapperAction : public engine::ActionInterval {
 public:
  static DisapperAction* create(float duration, PicObject* picture, GameWorld* world);
  bool init(float duration, PicObject* picture, GameWorld* world) {
    return initWithDuration(duration, picture, world);
  }
  bool initWithDuration(float duration, PicObject* picture, GameWorld* world);

  void step(float dt) override;
  engine::Action* copyWithZone() override;

 private:
  engine::Size m_shrinkRate;
  PicObject* m_picture = nullptr;
  GameWorld* m_world = nullptr;
};

}  // namespace Corvale
