/*
 * Builds the shop's entries from the fixed tables below and keeps them in one static vector. load
 * empties the vector and runs four add functions in turn; their entries go through add, which
 * numbers and appends them. The order of those calls gives an entry its position, so changing the
 * order or a row count shifts whatever follows. The host decides which packs and currency are
 * listed, and the host and the player record together settle the number of free-coin tasks.
 */
#include "game/data/StoreItemInfo.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "framework/LocaleManager.h"
#include "framework/StringFormat.h"
#include "game/data/CharacterInfo.h"
#include "game/data/HostCallbacks.h"
#include "game/data/OneOffRewards.h"
#include "game/data/PlayerRecord.h"
#include "platform/HostBridge.h"

namespace Corvale {

int MAX_CATG_FREE_COIN_NUM = 5;
std::vector<StoreItemInfo> StoreItemInfo::s_itemInfoArray;

namespace {

struct Row {
  int kind;
  int param;
  const char* icon;
  const char* text;
  float price;
};

// Character ids by catalogue position, and their prices.
const int kCharacterIds[12] = {8, 9, 10, 11, 4, 3, 6, 1, 2, 5, 7, 12};
// Paired with kCharacterIds by position: position 5 is character 3 at 22222.
const float kCharacterPrices[12] = {9999,  9999,  9999,  9999,  11111, 22222,
                                    33333, 44444, 55555, 66666, 77777, 99998};

const Row kItems[5] = {
    {StoreItemInfo::KIND_EYE, 1, "UI/p8/Icon_eye.png", CatalogueTexts::kEye, 200},
    {StoreItemInfo::KIND_CLOCK, 1, "UI/p8/Icon_clock.png", CatalogueTexts::kClock, 300},
    {StoreItemInfo::KIND_BROOM, 1, "UI/p8/Icon_clean.png", CatalogueTexts::kBroom, 100},
    {StoreItemInfo::KIND_BOMB, 1, "UI/p8/Icon_bomb.png", CatalogueTexts::kBomb, 80},
    {StoreItemInfo::KIND_RESTART, 1, "UI/p8/Icon_heart.png", CatalogueTexts::kRestart, 500},
};
constexpr int kBundleCount = 6;
// A bundle costs five singles and gives six, so the item priced 200 becomes a bundle at 1000.
constexpr float kBundlePriceK = 5;

const char* const kPackIcons[5] = {"UI/p8/ico_buyGold.png", "UI/p8/ico_buyGold2.png",
                                   "UI/p8/ico_buyGold3.png", "UI/p8/ico_buyGold4.png",
                                   "UI/p8/ico_buyGold5.png"};
// Dollar and yuan prices of the pack rows 0 to 6.
const float kPackDollars[kCoinPackCount] = {0.19f, 0.49f, 0.99f, 1.99f, 3.99f, 9.99f, 19.99f};
const float kPackYuan[kCoinPackCount] = {1, 3, 6, 12, 25, 68, 128};
// The first of the five rows listed: the small payments start at 750 coins.
constexpr int kNormalFirstRow = 2;
constexpr int kSmallPayFirstRow = 0;

const Row kFreeCoinTasks[5] = {
    {StoreItemInfo::KIND_FREE_FOLLOW, 100, "UI/p8/follow.png", CatalogueTexts::kFollow, -1},
    {StoreItemInfo::KIND_FREE_WATCH, 50, "UI/p8/watch.png", CatalogueTexts::kWatch, -1},
    {StoreItemInfo::KIND_FREE_SHARE, 50, "UI/p8/share.png", CatalogueTexts::kShare, -1},
    {StoreItemInfo::KIND_FREE_WALL, 0, "UI/p8/more.png", CatalogueTexts::kOfferWall, -1},
    {StoreItemInfo::KIND_FREE_RATE, 100, "UI/p8/rate.png", CatalogueTexts::kRate, -1},
};

void add(StoreItemInfo entry) {
  // The size before the push is the position the entry is about to take.
  entry.index = static_cast<int>(StoreItemInfo::s_itemInfoArray.size());
  StoreItemInfo::s_itemInfoArray.push_back(std::move(entry));
}

// The text is passed in because a bundle shares the row but not its description. index stays 0
// until add sets it.
StoreItemInfo fromRow(const Row& row, const std::string& description) {
  StoreItemInfo entry;
  entry.icon = row.icon;
  entry.description = description;
  entry.price = row.price;
  entry.kind = row.kind;
  entry.param = row.param;
  return entry;
}

void addCharacters() {
  for (int p = 0; p < 12; ++p) {
    const int id = kCharacterIds[p];
    StoreItemInfo entry;
    entry.icon = createStringFromFormat("UI/p8/small%d.png", id);
    // A character without a record is still listed, with empty texts; leaving it out would move
    // the coin packs off kFirstCoinPack.
    if (const CharacterInfo* info = CharacterInfo::getByIndex(id)) {
      entry.description = info->description;
      entry.detailTitle = info->detailTitle;
      entry.detailText = info->detailText;
    } else {
      ENGINE_LOG_WARNING(
          "shop catalogue: character %d has no record in the character table; its texts are empty", id);
    }
    entry.price = kCharacterPrices[p];
    entry.kind = StoreItemInfo::KIND_CHARACTER;
    // The catalogue position counted from 1, not the character id: character 8 stands first and
    // gets 1.
    entry.param = p + 1;
    add(entry);
  }
}

void addItems() {
  for (const Row& row : kItems) add(fromRow(row, LocaleManager::getLocalizedString(row.text)));
  const std::string note = LocaleManager::getLocalizedString(CatalogueTexts::kBundleNote);
  // A second pass keeps the groups apart: single items take positions 12 to 16 and bundles 17 to
  // 21.
  for (const Row& row : kItems) {
    const std::string text =
        formatFromData("%s\n(%s)", {LocaleManager::getLocalizedString(row.text), note}, "bundle text");
    StoreItemInfo entry = fromRow(row, text);
    entry.price = row.price * kBundlePriceK;
    entry.param = kBundleCount;
    add(entry);
  }
}

void addCoinPacks() {
  // Starting at row 2 lists rows 2 to 6, from 0.99 dollars or 6 yuan; starting at row 0 lists rows
  // 0 to 4, from 0.19 dollars or 1 yuan.
  const int first = shouldHaveSmallPay() ? kSmallPayFirstRow : kNormalFirstRow;
  const bool dollars = isBuyCoinIAPPriceType();
  const std::string format = LocaleManager::getLocalizedString(CatalogueTexts::kCoinPack);
  for (int k = 0; k < 5; ++k) {
    const int row = first + k;
    StoreItemInfo entry;
    entry.icon = kPackIcons[k];
    entry.description = formatFromData(format, {kCoinPackCoins[row]}, "coin pack text");
    entry.price = dollars ? kPackDollars[row] : kPackYuan[row];
    entry.kind = StoreItemInfo::KIND_COIN_PACK;
    entry.param = kCoinPackCoins[row];
    add(entry);
  }
}

void addFreeCoinTasks() {
  if (PlayerRecord::isAvalible()) {
    PlayerRecord& record = PlayerRecord::getInstance();
    // The count is a global that outlives a load, so this flag keeps a later load from lowering it
    // again.
    if (!record.freeCoinsCounted) {
      if (!shouldShowWall()) --MAX_CATG_FREE_COIN_NUM;
      if (!shouldShowRate()) --MAX_CATG_FREE_COIN_NUM;
      record.freeCoinsCounted = true;
    }
  }
  // The second bound keeps the loop inside the five-row table whatever the global count holds.
  for (int k = 0; k < MAX_CATG_FREE_COIN_NUM && k < 5; ++k)
    add(fromRow(kFreeCoinTasks[k], LocaleManager::getLocalizedString(kFreeCoinTasks[k].text)));
}

}  // namespace

void StoreItemInfo::load() {
  // References handed out by getStoreItemInfo end here. The refill puts 22 entries before the
  // first coin pack and 27 before the first task, matching the header's constants.
  s_itemInfoArray.clear();
  addCharacters();
  ENGINE_LOG_INFO("Load s1");
  addItems();
  ENGINE_LOG_INFO("Load s2");
  addCoinPacks();
  ENGINE_LOG_INFO("Load s3");
  addFreeCoinTasks();
  ENGINE_LOG_INFO("Load s4");
}

const StoreItemInfo& StoreItemInfo::getStoreItemInfo(unsigned i) {
  // A negative argument arrives as a huge unsigned value and fails this check too.
  ENGINE_ASSERT(i < s_itemInfoArray.size());
  return s_itemInfoArray[i];
}

// Searches by coin amount because the position varies: row 2 stands at 22 in the normal list but
// at 24 with small payments. The amounts must differ between rows, or the first match wins.
int StoreItemInfo::coinPackRow(const StoreItemInfo& entry) {
  if (entry.kind != KIND_COIN_PACK) return -1;
  for (int row = 0; row < kCoinPackCount; ++row)
    if (kCoinPackCoins[row] == entry.param) return row;
  return -1;
}

}  // namespace Corvale
