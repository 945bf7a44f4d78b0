#pragma once

#include <string>
#include <vector>

// The host's callbacks (the natives of its class NativeInfo) as plain C++
// functions. They act at once on the record and must run on the game thread;
// the host glue brings calls from other threads there. The guarded ones do
// nothing and answer 0 before the record exists.
namespace NativeInfo {

// The offer wall paid `coins`; a count of 0 or less pays nothing.
void addCoinFromRewardWall(int coins);
// A coin purchase of pack 0 to 6 went through: pays it; the coin total after.
int getMyID(int pack);
// Null reads as "". Copies into the record for this run; does not save.
void saveSocialAccessInfo(const char* token, const char* uid, const char* type);
void updateSocialFriendList();
void saveSocialGameData();
// The one-off bind reward; 1 (0 before the record exists).
int bindSuccess();
int getPlayerLevel();
int getEndlessScore();
// The story's chapter and level when `story`, else the side map's.
int getStateBigLevel(bool story);
int getStateSmallLevel(bool story);
// Nothing.
void pauseGame();
void onPlayVideoOK();
void onPlayVideoFail();
// A share of `kind` succeeded; the coin total after.
int shareSuccess(int kind);

// Calls a callback by name with its arguments as text, as a host script
// writes them ("getMyID", {"2"}). False with `error` set for an unknown name
// or bad arguments; otherwise `answer` is the result ("" for none).
// The check of callByName alone: nothing is called.
bool checkByName(const std::string& name, const std::vector<std::string>& arguments, std::string& error);
bool callByName(const std::string& name, const std::vector<std::string>& arguments, std::string& answer,
                std::string& error);

}  // namespace NativeInfo

namespace Corvale {
class NotifyAlert;
}

// Reports (kind, value) to the missions; when that finished a mission, the
// autoreleased banner with the mission's translated title, for the caller to
// add to its scene. Null otherwise.
Corvale::NotifyAlert* createMissionNotify(int kind, int value);

namespace Corvale {

// The coin packs are priced in dollars (true) or in yuan (false: the player's
// language is Simplified Chinese).
bool isBuyCoinIAPPriceType();

}  // namespace Corvale

// One more game played; at exactly 50, 100, 300, 500 and 1000 games its
// achievement. Does not save.
void addPlayGameCount();
