/*
 * Carries the boss countdown across runs: the constructor reads it from the config store and the
 * destructor writes it back. Both appearance queries answer -1.
 */
#include "game/bosses/BossRandomAppearManager.h"

#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"

namespace Corvale {

BossRandomAppearManager* BossRandomAppearManager::init() {
  // A second call returns the living instance, so the countdown is not read again.
  if (BossRandomAppearManager* existing = getSingletonPtr()) return existing;
  return new BossRandomAppearManager();
}

void BossRandomAppearManager::destroy() { delete getSingletonPtr(); }

BossRandomAppearManager::BossRandomAppearManager()
    : m_countdown(getConfigInt(ConfigKeys::kBossAppearCountdown)) {}

BossRandomAppearManager::~BossRandomAppearManager() {
  saveConfigInt(ConfigKeys::kBossAppearCountdown, m_countdown);
}

int BossRandomAppearManager::getOneAppearedBoss(int, int) { return -1; }
int BossRandomAppearManager::getOneAppearedBoss(int) { return -1; }

}  // namespace Corvale
