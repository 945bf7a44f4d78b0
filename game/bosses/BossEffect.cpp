/*
 * Gives a boss neutral behaviour: touches are refused with 0, cooldowns are zero and attacks do
 * nothing, so a subclass overrides what it needs. Both factory methods return null.
 */
#include "game/bosses/BossEffect.h"

#include "engine/base/Log.h"

namespace Corvale {

void BossEffect::play(float) {}
int BossEffect::onTouchUp(const engine::Point&) { return 0; }
int BossEffect::onTouchDown(const engine::Point&) { return 0; }
int BossEffect::onTouchMove(const engine::Point&) { return 0; }
void BossEffect::reset() {}

bool BossEffect::initWithWorld(GameWorld* world) {
  m_world = world;
  return true;
}

void BossEffect::pause() {
  m_paused = true;
  pauseSchedulerAndActions();
}

void BossEffect::resume() {
  m_paused = false;
  resumeSchedulerAndActions();
}

void BossEffect::changeLastTime(int) {}
int BossEffect::getCoolDownTime(int) { return 0; }
void BossEffect::changeDisturbValue(int) {}

BossEffect* BossFactory::createBossEffectWithLevelType(int, GameWorld*, int&) { return nullptr; }

// z is left as the caller set it. An id between the ranges, such as 13 or 100, is logged; a known
// one gives null silently.
BossEffect* BossFactory::createBossEffectWithIconType(int id, GameWorld*, int&) {
  const bool known = (id >= 1 && id <= 12) || (id >= 101 && id <= 107);
  if (!known) ENGINE_LOG_WARNING("boss factory: no boss of icon id %d", id);
  return nullptr;
}

}  // namespace Corvale
