#include "game/data/HostCallbacks.h"

#include "game/data/GameRecord.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

namespace {
constexpr int kSimplifiedChinese = 1;
}  // namespace

bool isBuyCoinIAPPriceType() {
  return !PlayerRecord::isAvalible() || PlayerRecord::getInstance().language != kSimplifiedChinese;
}

}  // namespace Corvale

void addPlayGameCount() {
  if (!Corvale::PlayerRecord::isAvalible()) return;
  const int count = ++Corvale::PlayerRecord::getInstance().playGameCount;
  const char* id = nullptr;
  switch (count) {
    case 50: id = "grp.playGame50"; break;
    case 100: id = "grp.playGame100"; break;
    case 300: id = "grp.playGame300"; break;
    case 500: id = "grp.playGame500"; break;
    case 1000: id = "grp.playGame1000"; break;
    default: return;
  }
  if (Corvale::GameRecord* record = Corvale::GameRecord::getSingletonPtr()) record->unlockAchievement(id);
}
