#pragma once

#include "framework/PimSingleton.h"

namespace Corvale {

// 0 outside levels, 1 tutorial, 2 single-player level, 3 two players.
typedef int GameMode;

// The next-level bonuses won in the slot machine. Memory only: buffs not used
// end with the process.
class BuffManager : public Singleton<BuffManager> {
 public:
  static constexpr int kBuffCount = 12;

  static BuffManager* init();
  static void destroy();

  // 0 to 5 come in pairs (0/1, 2/3, 4/5): one replaces its partner; 6 to 11
  // accumulate. An index outside 0 to 11 does nothing (a warning).
  void addBuff(int index);
  // Active: in a single-player level with the counter above 0.
  bool checkBuff(int index) const;
  // checkBuff of the instance; false without one.
  static bool isBuffActive(int index) {
    const BuffManager* buffs = getSingletonPtr();
    return buffs != nullptr && buffs->checkBuff(index);
  }
  // A single-player level ended: every positive counter loses one.
  void buffLeave();
  void setGameMode(GameMode mode) { m_gameMode = mode; }
  GameMode getGameMode() const { return m_gameMode; }
  // 0 for an index outside 0 to 11.
  int getBuffCount(int index) const;

 private:
  BuffManager() = default;
  static bool isIndex(int index, const char* operation);

  int m_counters[kBuffCount] = {};
  GameMode m_gameMode = 0;
};

}  // namespace Corvale
