#pragma once

#include "game/play/PictureAction.h"

namespace Corvale {

// A squash and stretch off the board: the height jumps to 0.8 of its base
// while the width narrows, both grow from half time and end at 1.2 times
// their base; the picture is locked until the last step.
class ScaleDisapper : public PictureAction {
 public:
  static ScaleDisapper* create(float duration, PicObject* picture, GameWorld* world);
  bool initWithDuration(float duration, PicObject* picture, GameWorld* world) override;

  void step(float dt) override;
  engine::Action* copyWithZone() override;

 private:
  float m_baseScaleX = 1;
  float m_baseScaleY = 1;
  float m_rate = 0;
};

}  // namespace Corvale
