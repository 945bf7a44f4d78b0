#include "game/data/GameAcitivityManager.h"

namespace Corvale {

bool s_doubleCoin = false;
bool s_doubleExp = false;
bool s_noCostRestart = false;

}  // namespace Corvale
