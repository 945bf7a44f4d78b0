#pragma once

#include "engine/base/Geometry.h"
#include "game/play/PictureAction.h"

namespace Corvale {

// A found picture spins, shrinks to a third of its fitted width and fades
// out; the picture is locked in its world, so touches ignore it, until the
// last step, which unlocks it. Runs on the picture's sprite.
class DisapperAction : public PictureAction {
 public:
  static DisapperAction* create(float duration, PicObject* picture, GameWorld* world);
  bool initWithDuration(float duration, PicObject* picture, GameWorld* world) override;

  void step(float dt) override;
  engine::Action* copyWithZone() override;

 private:
  engine::Size m_shrinkRate;
};

}  // namespace Corvale
