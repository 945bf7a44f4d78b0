#pragma once

namespace Corvale {

// The coin packs are priced in dollars (true) or in yuan (false: the player's
// language is Simplified Chinese).
bool isBuyCoinIAPPriceType();

}  // namespace Corvale

// One more game played; at exactly 50, 100, 300, 500 and 1000 games its
// achievement. Does not save.
void addPlayGameCount();
