#pragma once

#include <cstdint>

namespace engine {

class ApplicationDelegate;

// What the game hands a host that knows no game (the JVM glue): its
// application delegate, its fixed seed and its host callbacks, as plain
// function pointers. The game registers it when the library loads; an entry
// left null is not offered.
struct HostEntryTable {
  ApplicationDelegate* (*createApplication)() = nullptr;
  void (*setFixedSeed)(uint32_t seed) = nullptr;

  void (*addCoinFromRewardWall)(int coins) = nullptr;
  int (*getMyID)(int pack) = nullptr;
  void (*saveSocialAccessInfo)(const char* token, const char* uid, const char* type) = nullptr;
  void (*updateSocialFriendList)() = nullptr;
  void (*saveSocialGameData)() = nullptr;
  int (*bindSuccess)() = nullptr;
  int (*getPlayerLevel)() = nullptr;
  int (*getEndlessScore)() = nullptr;
  int (*getStateBigLevel)(bool story) = nullptr;
  int (*getStateSmallLevel)(bool story) = nullptr;
  void (*pauseGame)() = nullptr;
  void (*onPlayVideoOK)() = nullptr;
  void (*onPlayVideoFail)() = nullptr;
  int (*shareSuccess)(int kind) = nullptr;
};

void registerHostEntryTable(const HostEntryTable& table);
// Every entry null until the game registered.
const HostEntryTable& hostEntryTable();

}  // namespace engine
