#pragma once

#include "framework/PimSingleton.h"

namespace Corvale {

// When a random boss appears. Stand-in until the bosses land: the countdown is
// kept in the config store across runs, and no boss ever appears.
class BossRandomAppearManager : public Singleton<BossRandomAppearManager> {
 public:
  static BossRandomAppearManager* init();
  static void destroy();

  // A boss id, or -1: after a stage of a story level.
  int getOneAppearedBoss(int currentStage, int maxStage);
  // After a correct pick of the endless mode.
  int getOneAppearedBoss(int correctPicks);

  int getCountdown() const { return m_countdown; }

 private:
  BossRandomAppearManager();
  ~BossRandomAppearManager();

  int m_countdown = 0;
};

}  // namespace Corvale
