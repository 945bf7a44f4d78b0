/*
 * Lets the host pay coins, report purchases and shares, pass on social logins and read progress.
 * Callbacks that touch the record go through recordReady first and then work on the record or pass
 * the event to a helper. The same functions can be reached as text: callByName finds the entry in
 * a table, checks and parses the arguments, calls it and turns the result into a string. Below
 * them stand free functions for the coin price type, the count of games played and the mission
 * banner.
 */
#include "game/data/HostCallbacks.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>

#include "engine/base/Log.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/NotifyAlert.h"
#include "game/data/OneOffRewards.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SocialLogicHelper.h"
#include "platform/VideoImpManager.h"

namespace NativeInfo {

namespace {

using Corvale::PlayerRecord;

// The guard of every callback that touches the record.
bool recordReady(const char* callback) {
  if (PlayerRecord::isAvalible()) return true;
  ENGINE_LOG_INFO("NativeInfo_%s: no player record yet, nothing done", callback);
  return false;
}

// The record counts coins unsigned, while the host gets an int. A total of 3000000000 is answered
// as 2147483647, where a plain cast would give a negative number.
int coinTotal() {
  const uint32_t coins = PlayerRecord::getInstance().coins;
  return coins > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(coins);
}

}  // namespace

void addCoinFromRewardWall(int coins) {
  if (!recordReady("addCoinFromRewardWall")) return;
  // An offer wall pays; it never takes.
  if (coins <= 0) {
    ENGINE_LOG_WARNING("NativeInfo_addCoinFromRewardWall: %d coins, nothing paid", coins);
    return;
  }
  PlayerRecord& record = PlayerRecord::getInstance();
  record.addCoin(coins, 0);
  // Saved at once, so the payment does not depend on a later save.
  record.save();
}

int getMyID(int pack) {
  if (!recordReady("getMyID")) return 0;
  Corvale::buyCoinSuccess(pack);
  // Read after the purchase has been applied, so the answer includes the new coins.
  return coinTotal();
}

// The three values are replaced together, so a null argument also wipes the value held before. The
// flag is set even when all three end up empty.
void saveSocialAccessInfo(const char* token, const char* uid, const char* type) {
  if (!recordReady("saveSocialAccessInfo")) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  record.socialToken = token ? token : "";
  record.socialUid = uid ? uid : "";
  record.socialType = type ? type : "";
  record.hasSocialInfo = true;
}

// Both requests read the record, so they wait for it like the others.
void updateSocialFriendList() {
  if (!recordReady("updateSocialFriendList")) return;
  Corvale::socialLogicHelper::getInstance()->updateSocialFriendList();
}

void saveSocialGameData() {
  if (!recordReady("saveSocialGameData")) return;
  Corvale::socialLogicHelper::getInstance()->saveSocialGameData();
}

int bindSuccess() {
  if (!recordReady("bindSuccess")) return 0;
  Corvale::bindWeiboSuccess();
  return 1;
}

// An answer of 0 can also mean that there is no record yet.
int getPlayerLevel() { return recordReady("getPlayerLevel") ? PlayerRecord::getInstance().level : 0; }

int getEndlessScore() {
  return recordReady("getEndlessScore") ? PlayerRecord::getInstance().endlessBestScore : 0;
}

int getStateBigLevel(bool story) {
  if (!recordReady("getStateBigLevel")) return 0;
  const PlayerRecord& record = PlayerRecord::getInstance();
  return story ? record.bigLevel : record.divBigLevel;
}

int getStateSmallLevel(bool story) {
  if (!recordReady("getStateSmallLevel")) return 0;
  const PlayerRecord& record = PlayerRecord::getInstance();
  return story ? record.smallLevel : record.divSmallLevel;
}

void pauseGame() {}

// The two video results skip recordReady, because they touch no record here and only pass the
// event on.
void onPlayVideoOK() {
  ENGINE_LOG_INFO("NativeInfo_onPlayVideoOK");
  Corvale::VideoImpManager::getInstance()->onAndroidVideoOK();
}

void onPlayVideoFail() {
  ENGINE_LOG_INFO("NativeInfo_onPlayVideoFail");
  Corvale::VideoImpManager::getInstance()->onAndroidVideoFail();
}

int shareSuccess(int kind) {
  if (!recordReady("shareSuccess")) return 0;
  Corvale::sendWeiboLogicOnSendSuccess(kind);
  return coinTotal();
}

namespace {

enum class Args { None, Int, Bool, ThreeStrings };

// With answers false, the 0 that call returns is only a filler and callByName gives "" instead.
// With it true, the number is written out, so a real 0 becomes "0".
struct Entry {
  const char* name;
  Args args;
  bool answers;
  // Every callback as one shape: the parsed arguments in, the answer out.
  std::function<int(int, bool, const std::vector<std::string>&)> call;
};

const std::vector<Entry>& entries() {
  using S = const std::vector<std::string>&;
  // Built on the first call and kept for the process, so the pointers findChecked returns stay
  // valid. The comma in the lambdas runs a void callback and then yields the filler 0. The row
  // with three strings indexes s[0] to s[2] without a check and relies on findChecked having
  // counted them.
  static const std::vector<Entry> table = {
      {"addCoinFromRewardWall", Args::Int, false, [](int n, bool, S) { return addCoinFromRewardWall(n), 0; }},
      {"getMyID", Args::Int, true, [](int n, bool, S) { return getMyID(n); }},
      {"saveSocialAccessInfo", Args::ThreeStrings, false,
       [](int, bool, S s) { return saveSocialAccessInfo(s[0].c_str(), s[1].c_str(), s[2].c_str()), 0; }},
      {"updateSocialFriendList", Args::None, false, [](int, bool, S) { return updateSocialFriendList(), 0; }},
      {"saveSocialGameData", Args::None, false, [](int, bool, S) { return saveSocialGameData(), 0; }},
      {"bindSuccess", Args::None, true, [](int, bool, S) { return bindSuccess(); }},
      {"getPlayerLevel", Args::None, true, [](int, bool, S) { return getPlayerLevel(); }},
      {"getEndlessScore", Args::None, true, [](int, bool, S) { return getEndlessScore(); }},
      {"getStateBigLevel", Args::Bool, true, [](int, bool b, S) { return getStateBigLevel(b); }},
      {"getStateSmallLevel", Args::Bool, true, [](int, bool b, S) { return getStateSmallLevel(b); }},
      {"pauseGame", Args::None, false, [](int, bool, S) { return pauseGame(), 0; }},
      {"onPlayVideoOK", Args::None, false, [](int, bool, S) { return onPlayVideoOK(), 0; }},
      {"onPlayVideoFail", Args::None, false, [](int, bool, S) { return onPlayVideoFail(), 0; }},
      {"shareSuccess", Args::Int, true, [](int n, bool, S) { return shareSuccess(n); }},
  };
  return table;
}

// Accepts a decimal number only if it fills the text to its end: "12" gives 12, while "12x" stops
// at the x and is refused. The value is left untouched on failure.
bool parseInt(const std::string& text, int& value) {
  // Needed because strtol reads an empty text as 0 with end already on the terminator, which would
  // pass the test below.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number. The INT_MIN and INT_MAX tests catch values that fit a 64-bit
  // long but not an int.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

namespace {

// The entry of `name` with its arguments parsed, or null with `error` set.
const Entry* findChecked(const std::string& name, const std::vector<std::string>& arguments, int& number,
                         bool& flag, std::string& error) {
  for (const Entry& entry : entries()) {
    if (name != entry.name) continue;
    // None wants 0 arguments, ThreeStrings 3, Int and Bool 1. The count is checked before
    // arguments[0] is read below. An entry that takes neither an int nor a bool leaves number and
    // flag as the caller set them, hence their starting values in checkByName and callByName.
    const std::size_t wanted = entry.args == Args::None ? 0 : entry.args == Args::ThreeStrings ? 3 : 1;
    if (arguments.size() != wanted) {
      error = "host " + name + " takes " + std::to_string(wanted) + " argument(s)";
      return nullptr;
    }
    if (entry.args == Args::Int && !parseInt(arguments[0], number)) {
      error = "host " + name + ": \"" + arguments[0] + "\" is not an int";
      return nullptr;
    }
    if (entry.args == Args::Bool) {
      if (arguments[0] != "true" && arguments[0] != "false") {
        error = "host " + name + ": \"" + arguments[0] + "\" is not true or false";
        return nullptr;
      }
      flag = arguments[0] == "true";
    }
    return &entry;
  }
  error = "unknown host callback \"" + name + "\"";
  return nullptr;
}

}  // namespace

bool checkByName(const std::string& name, const std::vector<std::string>& arguments, std::string& error) {
  int number = 0;
  bool flag = false;
  return findChecked(name, arguments, number, flag, error) != nullptr;
}

bool callByName(const std::string& name, const std::vector<std::string>& arguments, std::string& answer,
                std::string& error) {
  int number = 0;
  bool flag = false;
  const Entry* entry = findChecked(name, arguments, number, flag, error);
  if (entry == nullptr) return false;
  const int result = entry->call(number, flag, arguments);
  answer = entry->answers ? std::to_string(result) : "";
  // True means that the callback was called, not that it did anything: before the record exists,
  // getMyID still gives true with the answer "0".
  return true;
}

}  // namespace NativeInfo

namespace Corvale {

namespace {
constexpr int kSimplifiedChinese = 1;
}  // namespace

bool isBuyCoinIAPPriceType() {
  // Without a record the language is unknown, and the dollar price type is taken.
  return !PlayerRecord::isAvalible() || PlayerRecord::getInstance().language != kSimplifiedChinese;
}

}  // namespace Corvale

void addPlayGameCount() {
  if (!Corvale::PlayerRecord::isAvalible()) return;
  // The count rises by one a call and is compared for equality, so game 50 asks for its
  // achievement and game 51 asks for nothing. It is raised even when there is no GameRecord to
  // unlock with.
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

Corvale::NotifyAlert* createMissionNotify(int kind, int value) {
  Corvale::MissionManager* missions = Corvale::MissionManager::getSingletonPtr();
  // checkMission also takes in the reported value, so it has to run even for a caller that has no
  // use for the banner.
  if (missions == nullptr || !missions->checkMission(kind, value)) return nullptr;
  // checkMission has refused a kind outside the table.
  const Corvale::Mission* mission =
      missions->getMissionInfoByType(Corvale::MissionManager::kKindToType[kind]);
  if (mission == nullptr) return nullptr;
  return Corvale::NotifyAlert::create(mission->toTitleString());
}
