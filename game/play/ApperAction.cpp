/*
 * Animates a picture's sprite from nothing to the look it had when the action was made. Init
 * records the final scale and turn and derives rates per second; step applies them to the elapsed
 * time, then writes the final values and unlocks the picture.
 */
#include "game/play/ApperAction.h"

#include "engine/sprite/Sprite.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"

namespace Corvale {
namespace {
constexpr float kTurnIn = 60;
}  // namespace

ApperAction* ApperAction::create(float duration, PicObject* picture, GameWorld* world) {
  return engine::createRef<ApperAction>(duration, picture, world);
}

bool ApperAction::initWithDuration(float duration, PicObject* picture, GameWorld* world) {
  if (!PictureAction::initWithDuration(duration, picture, world)) return false;
  if (engine::Sprite* sprite = picture ? picture->getSprite() : nullptr) {
    // Both axes, so a mirrored picture stays mirrored.
    m_finalScaleX = sprite->getScaleX();
    m_finalScaleY = sprite->getScaleY();
    m_finalRotation = sprite->getRotation();
  }
  // With a zero duration the rates stay 0, and the first step goes straight to the end.
  if (m_duration > 0) {
    m_scaleRateX = m_finalScaleX / m_duration;
    m_scaleRateY = m_finalScaleY / m_duration;
    m_rotationRate = kTurnIn / m_duration;
    m_opacityRate = 255 / m_duration;
  }
  m_state = 1;
  return true;
}

void ApperAction::step(float dt) {
  // The clock of every interval action; its update does nothing here.
  engine::ActionInterval::step(dt);
  if (m_state != 1) return;
  const float t = m_elapsed;
  if (t >= m_duration) {
    m_state = 2;
    unlock();
    if (m_target) {
      m_target->setOpacity(255);
      m_target->setRotation(m_finalRotation);
      m_target->setScaleX(m_finalScaleX);
      m_target->setScaleY(m_finalScaleY);
    }
    return;
  }
  if (m_target) {
    // With a duration of 0.5 the rate is 120 a second, so at 0.25 the sprite stands 30 degrees
    // short of its final turn.
    m_target->setRotation(m_finalRotation + m_rotationRate * t - kTurnIn);
    m_target->setScaleX(m_scaleRateX * t);
    m_target->setScaleY(m_scaleRateY * t);
    m_target->setOpacity(static_cast<uint8_t>(m_opacityRate * t));
  }
}

engine::Action* ApperAction::copyWithZone() { return create(m_duration, m_picture, m_world); }

}  // namespace Corvale
