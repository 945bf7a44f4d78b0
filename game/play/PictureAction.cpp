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

void PictureAction::leaveBoard() { unlock(); }

std::uint8_t PictureAction::fadingOpacity(float duration, float t) {
  if (duration <= 0 || t >= duration) return 0;
  return static_cast<std::uint8_t>((duration - t) / duration * 255);
}

}  // namespace Corvale
