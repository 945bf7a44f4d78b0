#pragma once

#include "engine/actions/ActionInterval.h"

namespace Corvale {

class GameWorld;
class PicObject;

// A squash and stretch off the board: the height jumps to 0.8 of its base
// while the width narrows, both grow from half time and end at 1.2 times
// their base; the picture is locked until the last step.
class ScaleDisapper : public engine::ActionInterval {
 public:
  static ScaleDisapper* create(float duration, PicObject* picture, GameWorld* world);
  bool init(float duration, PicObject* picture, GameWorld* world) {
    return initWithDuration(duration, picture, world);
  }
  bool initWithDuration(float duration, PicObject* picture, GameWorld* world);

  void step(float dt) override;
  engine::Action* copyWithZone() override;

 private:
  float m_baseScaleX = 1;
  float m_baseScaleY = 1;
  float m_rate = 0;
  PicObject* m_picture = nullptr;
  GameWorld* m_world = nullptr;
};

}  // namespace Corvale
