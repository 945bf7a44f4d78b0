#include "game/play/PictureAction.h"

#include "game/play/GameWorld.h"

namespace Corvale {

bool PictureAction::initWithDuration(float duration, PicObject* picture, GameWorld* world) {
  if (!engine::ActionInterval::initWithDuration(duration)) return false;
  m_picture = picture;
  m_world = world;
  if (m_world) m_world->lockPicObj(picture);
  return true;
}

void PictureAction::unlock() {
  if (m_world) m_world->unlockPicObj(m_picture);
}

void PictureAction::leaveBoard() {
  unlock();
  // The world takes it off the board, once: the removal stops this action with the sprite.
  if (m_world != nullptr && m_picture != nullptr) m_world->removeObj(m_picture);
}

std::uint8_t PictureAction::fadingOpacity(float duration, float t) {
  if (duration <= 0 || t >= duration) return 0;
  return static_cast<std::uint8_t>((duration - t) / duration * 255);
}

}  // namespace Corvale
