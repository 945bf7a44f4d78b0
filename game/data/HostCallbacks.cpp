#include "game/data/HostCallbacks.h"

#include "game/data/PlayerRecord.h"

namespace Corvale {

namespace {
constexpr int kSimplifiedChinese = 1;
}  // namespace

bool isBuyCoinIAPPriceType() {
  return !PlayerRecord::isAvalible() || PlayerRecord::getInstance().language != kSimplifiedChinese;
}

}  // namespace Corvale
