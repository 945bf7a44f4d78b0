#pragma once

#include "engine/actions/Action.h"

namespace Corvale {

class GameWorld;
class PicObject;

// A found picture's vanishing. Stand-in until the vanish and appear actions
// land: the picture is locked at once and leaves the board at the end.
class DisapperAction {
 public:
  static engine::FiniteTimeAction* create(float duration, PicObject* picture, GameWorld* world);
};

// A new picture's appearing. Stand-in: the sprite shows at once.
class ApperAction {
 public:
  static engine::FiniteTimeAction* create(float duration);
};

}  // namespace Corvale
