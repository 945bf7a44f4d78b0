// The game's entries for a host that knows no game, registered when the
// library loads.

#include "engine/host/HostEntryTable.h"
#include "framework/RandomHelpers.h"
#include "game/data/GameApp.h"
#include "game/data/HostCallbacks.h"

namespace {

// Only stores functions and calls none of them, so no application or record is needed while the
// library loads.
engine::HostEntryTable makeTable() {
  engine::HostEntryTable table;
  // Nothing here keeps the new GameApp; it passes to whoever calls the entry.
  table.createApplication = []() -> engine::ApplicationDelegate* { return new GameApp(); };
  table.setFixedSeed = [](uint32_t seed) { setRandomFixedSeed(seed); };
  table.addCoinFromRewardWall = NativeInfo::addCoinFromRewardWall;
  table.getMyID = NativeInfo::getMyID;
  table.saveSocialAccessInfo = NativeInfo::saveSocialAccessInfo;
  table.updateSocialFriendList = NativeInfo::updateSocialFriendList;
  table.saveSocialGameData = NativeInfo::saveSocialGameData;
  table.bindSuccess = NativeInfo::bindSuccess;
  table.getPlayerLevel = NativeInfo::getPlayerLevel;
  table.getEndlessScore = NativeInfo::getEndlessScore;
  table.getStateBigLevel = NativeInfo::getStateBigLevel;
  table.getStateSmallLevel = NativeInfo::getStateSmallLevel;
  table.pauseGame = NativeInfo::pauseGame;
  table.onPlayVideoOK = NativeInfo::onPlayVideoOK;
  table.onPlayVideoFail = NativeInfo::onPlayVideoFail;
  table.shareSuccess = NativeInfo::shareSuccess;
  return table;
}

// The comma expression turns the registration into the initial value of a constant, which makes it
// run during static initialisation without any call from the game. The value true itself carries
// no information.
const bool s_registered = (engine::registerHostEntryTable(makeTable()), true);

}  // namespace
