#include "game/data/OneOffRewards.h"

#include "engine/base/Log.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "game/data/PlayerRecord.h"

void checkBeginSendCoin() {}

namespace Corvale {

namespace {
constexpr int kPackCoins[] = {750, 2400, 5000, 11000, 23000, 68000, 130000};
constexpr int kPackCount = static_cast<int>(sizeof(kPackCoins) / sizeof(kPackCoins[0]));
}  // namespace

void buyCoinSuccess(int pack) {
  if (pack < 0 || pack >= kPackCount) {
    ENGINE_LOG_WARNING("coin purchase: pack %d is not one of the %d packs; nothing is paid", pack,
                       kPackCount);
    return;
  }
  PlayerRecord& record = PlayerRecord::getInstance();
  record.addCoin(kPackCoins[pack], 0);
  record.save();
}

void sendWeiboLogicOnSendSuccess(int kind) {
  if (kind != 1 || getConfigString(ConfigKeys::kSharedNotSendCoin) == "1") return;
  PlayerRecord::getInstance().addCoin(50, 0);
  saveConfigString(ConfigKeys::kSharedNotSendCoin, "1");
}

void bindWeiboSuccess() { saveConfigInt(ConfigKeys::kBindRewardGiven, 1); }

}  // namespace Corvale
