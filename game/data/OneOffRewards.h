#pragma once

// Pays a free-coin offer that the player completed outside the game. Stand-in
// until the one-off rewards land: does nothing.
void checkBeginSendCoin();
