#pragma once

#include "game/play/PictureAction.h"

namespace Corvale {

// A new picture turns in by 60 degrees, grows from nothing and fades in,
// locked until it ends with exactly the scale and turn it had and full
// opacity.
class ApperAction : public PictureAction {
 public:
  static ApperAction* create(float duration, PicObject* picture, GameWorld* world);
  bool initWithDuration(float duration, PicObject* picture, GameWorld* world) override;

  void step(float dt) override;
  engine::Action* copyWithZone() override;
  bool isRunning() const { return m_state == 1; }

 private:
  float m_scaleRateX = 0;
  float m_scaleRateY = 0;
  float m_finalScaleX = 1;
  float m_finalScaleY = 1;
  float m_finalRotation = 0;
  float m_rotationRate = 0;
  float m_opacityRate = 0;
  int m_state = 0;  // 1 running, 2 done
};

}  // namespace Corvale
