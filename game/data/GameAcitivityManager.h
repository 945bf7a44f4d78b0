#pragma once

#include "framework/PimSingleton.h"

namespace Corvale {

// Activity switches; stand-ins until the timed activities land, which set
// them. All off.
extern bool s_doubleCoin;
extern bool s_doubleExp;
extern bool s_noCostRestart;

// Stand-in until the timed activities land: no activity runs.
class GameAcitivityManager : public Singleton<GameAcitivityManager> {
 public:
  static GameAcitivityManager* init();
  static void destroy();

  bool isFinishActivity(int, int) { return false; }
  bool isCheckActivityLast() { return false; }
};

}  // namespace Corvale
