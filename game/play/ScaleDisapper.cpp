/*
 * Squashes and stretches a picture's sprite, then has the picture taken off the board.
 * Initialisation locks the picture through PictureAction and notes the sprite's scale; step works
 * from those base values, so rounding does not build up, and hands over to leaveBoard once the
 * duration is reached.
 */
#include "game/play/ScaleDisapper.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"

namespace Corvale {

ScaleDisapper* ScaleDisapper::create(float duration, PicObject* picture, GameWorld* world) {
  return engine::createRef<ScaleDisapper>(duration, picture, world);
}

bool ScaleDisapper::initWithDuration(float duration, PicObject* picture, GameWorld* world) {
  if (!PictureAction::initWithDuration(duration, picture, world)) return false;
  // The scale changes by 0.2 per half duration. For 0.4 s the rate is 1: the width is down to 0.8
  // at 0.2 s, jumps to 1.0 just after, and both sides reach 1.2 at 0.4 s. No duration gives 0
  // instead of a division by zero.
  m_rate = m_duration > 0 ? static_cast<float>(0.2 / (static_cast<double>(m_duration) / 2)) : 0;
  if (picture && picture->getSprite()) {
    m_baseScaleX = picture->getSprite()->getScaleX();
    m_baseScaleY = picture->getSprite()->getScaleY();
  }
  return true;
}

void ScaleDisapper::step(float dt) {
  // The clock of every interval action; its update does nothing here.
  engine::ActionInterval::step(dt);
  const float t = std::min(m_elapsed, m_duration);
  if (m_target) {
    const float grow = 0.8f + m_rate * t;
    if (t <= m_duration / 2) {
      m_target->setScaleX(m_baseScaleX * (1 - m_rate * t));
    } else {
      m_target->setScaleX(m_baseScaleX * grow);
    }
    m_target->setScaleY(m_baseScaleY * grow);
  }
  // Last in the step, since the removal deletes the picture and stops this action.
  if (m_duration - m_elapsed <= 0) leaveBoard();
}

engine::Action* ScaleDisapper::copyWithZone() { return create(m_duration, m_picture, m_world); }

}  // namespace Corvale
