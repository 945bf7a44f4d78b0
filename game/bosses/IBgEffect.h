#pragma once

#include "engine/scene/Node.h"

namespace Corvale {

class GameWorld;

// A chapter's animated level background. Stand-in until the theme
// backgrounds land: no kind makes one.
class IBgEffect : public engine::Node {
 public:
  // Null for every kind until the backgrounds land.
  static IBgEffect* createEffectFromType(int kind, GameWorld* world, int width, int height, int n);
  // Plays the animation once.
  virtual void playBgEffect() {}
};

// The space chapter's background, which also sparks.
class SpaceBgEffect : public IBgEffect {
 public:
  virtual void playSparkEffect(int) {}
};

}  // namespace Corvale
