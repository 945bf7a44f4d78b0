#pragma once

#include <string>
#include <vector>

namespace Corvale {

// The number of free-coin tasks in the catalogue; cut once per run by load.
extern int MAX_CATG_FREE_COIN_NUM;

// The catalogue's locale keys.
namespace CatalogueTexts {
inline constexpr const char* kEye = "Smart Eye can help you find a target";
inline constexpr const char* kClock = "Reverse Clock can add 20s extra time";
inline constexpr const char* kBroom = "Super Broom can clear all annoying things";
inline constexpr const char* kBomb = "Disturb your opponents in VS Game";
inline constexpr const char* kRestart = "Re-challenge the level you just fail";
inline constexpr const char* kBundleNote = "Buy 5 get 1 free";
inline constexpr const char* kCoinPack = "Get %d Coins";
inline constexpr const char* kFollow = "Follow us";
inline constexpr const char* kWatch = "Watch the game trailer video";
inline constexpr const char* kShare = "Share this fun game on Twitter";
inline constexpr const char* kOfferWall = "Download amazing apps! Get free coins!";
inline constexpr const char* kRate = "Rate the game in App Store";
}  // namespace CatalogueTexts

// One entry of the shop catalogue, built in code: the twelve characters, the
// five items singly and in bundles, five coin packs and the free-coin tasks.
// The shop and the character panel address entries by their fixed positions.
class StoreItemInfo {
 public:
  // What an entry gives.
  enum Kind {
    KIND_EYE = 0,
    KIND_CLOCK = 1,
    KIND_BROOM = 2,
    KIND_BOMB = 3,
    KIND_RESTART = 4,
    KIND_CHARACTER = 5,
    KIND_COIN_PACK = 7,
    KIND_FREE_RATE = 8,
    KIND_FREE_FOLLOW = 9,
    KIND_FREE_WATCH = 10,
    KIND_FREE_SHARE = 12,
    KIND_FREE_WALL = 13,
  };
  static constexpr unsigned kFirstCoinPack = 22;
  static constexpr unsigned kFirstFreeCoinTask = 27;

  std::string icon;
  std::string description;
  std::string detailTitle;
  std::string detailText;
  float price = 0.0f;
  int kind = 0;
  int param = 0;
  int index = 0;

  // Rebuilds the catalogue whole, in the player's language.
  static void load();
  // i must be below the catalogue's size.
  static const StoreItemInfo& getStoreItemInfo(unsigned i);
  // The host's pack row (0 to 6) whose coins a coin-pack entry gives; -1 for
  // another entry. Purchases pass this row, never a list position.
  static int coinPackRow(const StoreItemInfo& entry);

  static std::vector<StoreItemInfo> s_itemInfoArray;
};

}  // namespace Corvale
