#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace Corvale {

class PlayerRecord;

// The social requests over the backend's cloud functions: the friend list,
// the friends' story and endless ranks and their places on the story map,
// stored in the record's friend lists (for this run; nothing here saves),
// and the upload of the player's own progress. The target of the answers;
// one instance, made on first use, that lives for the process. Only a 2xx
// reply whose "result" is an array changes a list; anything else leaves it
// as it was, with one log line.
class socialLogicHelper : public engine::Ref {
 public:
  // The map list holds at most this many entries (the other lists PlayerRecord::kMaxFriends).
  static constexpr size_t kMaxFriendMapData = 20;

  static socialLogicHelper* getInstance();
  static void destroy();

  // "getFriendList": the host's friend-list callback, after a login.
  void updateSocialFriendList();
  // "saveSocialGameData": the player's level, endless best and story place.
  void saveSocialGameData();
  // "getFriendStateRankData" and "getFriendEndRankData", for the friend list.
  void getFriendStateRankData();
  void getFriendEndRankData();
  // "getFriendMapData" once per friend, for `chapter`; none without friends.
  void getFriendMapData(int chapter);

  void updateSocialFriendListCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  void saveSocialGameDataCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  void getFriendStateRankDataCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  void getFriendEndRankDataCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  void getFriendMapDataCompleted(engine::HttpClient* client, engine::HttpResponse* response);

  // The request bodies, keys in this order and no blanks; texts as JSON strings.
  static std::string friendListBody(const PlayerRecord& record);
  static std::string gameDataBody(const PlayerRecord& record);
  static std::string rankBody(const std::vector<std::string>& friendIds, const std::string& selfId);
  static std::string mapBody(const std::string& friendId, int chapter);

  // Replaces `list` with the texts of a reply's "result" array, cut to
  // `limit`. False, with one log line naming `function`, for a failed
  // request, a status other than 2xx, and a reply that is not an object with
  // a "result" array; `list` is then as it was.
  static bool storeReply(const char* function, const engine::HttpResponse* response, size_t limit,
                         std::vector<std::string>& list);

 private:
  socialLogicHelper() = default;
};

}  // namespace Corvale
