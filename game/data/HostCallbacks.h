#pragma once

namespace Corvale {

// The coin packs are priced in dollars (true) or in yuan (false: the player's
// language is Simplified Chinese).
bool isBuyCoinIAPPriceType();

}  // namespace Corvale
