#include "game/play/DisapperAction.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"

namespace Corvale {
namespace {
constexpr float kTurnPerSecond = 130;
}  // namespace

DisapperAction* DisapperAction::create(float duration, PicObject* picture, GameWorld* world) {
  return engine::createRef<DisapperAction>(duration, picture, world);
}

bool DisapperAction::initWithDuration(float duration, PicObject* picture, GameWorld* world) {
  if (!PictureAction::initWithDuration(duration, picture, world)) return false;
  const engine::Size fitted = picture ? picture->getDisplaySize() : engine::Size();
  m_shrinkRate = m_duration > 0 ? fitted * (1 / (1.5f * m_duration)) : engine::Size();
  return true;
}

void DisapperAction::step(float dt) {
  // The clock of every interval action; its update does nothing here.
  engine::ActionInterval::step(dt);
  // Beyond the duration the last step shows the end pose.
  const float t = std::min(m_elapsed, m_duration);
  if (m_target && m_picture) {
    m_target->setRotation(kTurnPerSecond * t);
    const float content = m_target->getContentSize().width;
    // A sprite without width keeps its scale; the turn and fade still run.
    if (content > 0)
      m_target->setScale((m_picture->getDisplaySize().width - m_shrinkRate.width * t) / content);
    m_target->setOpacity(fadingOpacity(m_duration, t));
  }
  if (m_duration - m_elapsed <= 0) leaveBoard();
}

engine::Action* DisapperAction::copyWithZone() { return create(m_duration, m_picture, m_world); }

}  // namespace Corvale
