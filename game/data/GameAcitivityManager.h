#pragma once

namespace Corvale {

// Activity switches; stand-ins until the timed activities land, which set
// them. All off.
extern bool s_doubleCoin;
extern bool s_doubleExp;
extern bool s_noCostRestart;

}  // namespace Corvale
