#pragma once

// Pays a free-coin offer that the player completed outside the game. Stand-in
// until the one-off rewards land: does nothing.
void checkBeginSendCoin();

namespace Corvale {

// The coin purchase reward of pack 0 to 6; any other pack is refused with a
// log line. Stand-in until the one-off rewards land: pays the pack and saves.
void buyCoinSuccess(int pack);
// The share reward. Stand-in until the one-off rewards land: the first share
// of kind 1 pays 50 coins.
void sendWeiboLogicOnSendSuccess(int kind);
// The social-account bind reward. Stand-in until the one-off rewards land:
// stores "hz2sbi32wb" only.
void bindWeiboSuccess();

}  // namespace Corvale
