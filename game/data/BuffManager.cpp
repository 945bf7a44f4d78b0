/*
 * Counts the bonuses per buff index and gates them on the game mode. addBuff fills the counters in
 * any mode, while checkBuff and buffLeave act only in mode 2, so the mode must be set before
 * either is called.
 */
#include "game/data/BuffManager.h"

#include "engine/base/Log.h"

namespace Corvale {

namespace {
constexpr GameMode kSinglePlayer = 2;
constexpr int kFirstAccumulating = 6;
}  // namespace

BuffManager* BuffManager::init() {
  if (BuffManager* existing = getSingletonPtr()) return existing;
  return new BuffManager();
}

void BuffManager::destroy() { delete getSingletonPtr(); }

bool BuffManager::isIndex(int index, const char* operation) {
  if (index >= 0 && index < kBuffCount) return true;
  ENGINE_LOG_WARNING("BuffManager::%s: buff %d is not one of 0 to %d", operation, index, kBuffCount - 1);
  return false;
}

void BuffManager::addBuff(int index) {
  if (!isIndex(index, "addBuff")) return;
  if (m_counters[index] < 0x7fffffff) m_counters[index] += 1;
  // Flipping the lowest bit finds the partner: 4 gives 5 and 5 gives 4.
  if (index < kFirstAccumulating) m_counters[index ^ 1] = 0;
}

bool BuffManager::checkBuff(int index) const {
  if (!isIndex(index, "checkBuff")) return false;
  return m_gameMode == kSinglePlayer && m_counters[index] > 0;
}

void BuffManager::buffLeave() {
  // Call this before the mode leaves 2, or no counter drops.
  if (m_gameMode != kSinglePlayer) return;
  for (int& counter : m_counters) {
    if (counter > 0) counter -= 1;
  }
}

int BuffManager::getBuffCount(int index) const {
  return index >= 0 && index < kBuffCount ? m_counters[index] : 0;
}

}  // namespace Corvale
