#include "game/play/DisapperAction.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "game/play/GameWorld.h"

namespace Corvale {

engine::FiniteTimeAction* DisapperAction::create(float duration, PicObject* picture, GameWorld* world) {
  if (world != nullptr) world->lockPicObj(picture);
  // Runs on the picture's sprite, so a picture taken off the board earlier
  // stops it with its sprite.
  return engine::Sequence::create(engine::DelayTime::create(duration),
                                  engine::CallFunc::create([world, picture] {
                                    if (world != nullptr) world->removeObj(picture);
                                  }));
}

engine::FiniteTimeAction* ApperAction::create(float) { return engine::DelayTime::create(0); }

}  // namespace Corvale
