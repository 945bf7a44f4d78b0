/*
 * Sends the game's social requests to cloud functions and stores the answers in the player record.
 * Each request method builds a JSON body from the record and passes it to send with a member
 * function as handler; the matching Completed method receives the response and, except for the
 * upload, hands it to storeReply. The rank and map requests read friendIds, which the friend-list
 * reply fills, so updateSocialFriendList has to be answered first for them to cover the friends.
 * Without a player record the requests send nothing and replies are not stored.
 */
#include "game/data/SocialLogicHelper.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/HttpResponse.h"
#include "game/data/PlayerRecord.h"
#include "platform/CloudCode.h"

namespace Corvale {
namespace {

// A reply logged whole would flood the log; its start is enough to read it.
constexpr size_t kLoggedReplyChars = 1024;

socialLogicHelper* s_instance = nullptr;

void send(const char* function,
          void (socialLogicHelper::*handler)(engine::HttpClient*, engine::HttpResponse*),
          const std::string& body) {
  callCloudCode(socialLogicHelper::getInstance(), handler, cloudFunctionAddress(function), body);
}

// `format` needs exactly one %s, which takes the text; the reply itself must not serve as the
// format, as it may hold percent signs.
void logReply(const char* format, const engine::HttpResponse* response) {
  const std::vector<char>& data = response->getResponseData();
  // The bytes need not end in a zero, so they are copied by range. A reply of 3000 bytes is logged
  // as its first 1024 and three dots; the cut counts bytes and can split a multi-byte character.
  std::string text(data.begin(), data.begin() + std::min(data.size(), kLoggedReplyChars));
  if (data.size() > kLoggedReplyChars) text += "...";
  ENGINE_LOG_INFO(format, text.c_str());
}

}  // namespace

socialLogicHelper* socialLogicHelper::getInstance() {
  if (s_instance == nullptr) s_instance = new socialLogicHelper();
  return s_instance;
}

void socialLogicHelper::destroy() {
  // Clearing s_instance before the release means a later getInstance builds a new object rather
  // than returning the one let go. release, not delete, leaves the object alive while others still
  // hold a reference.
  socialLogicHelper* instance = s_instance;
  s_instance = nullptr;
  if (instance != nullptr) instance->release();
}

std::string socialLogicHelper::friendListBody(const PlayerRecord& record) {
  std::string body = "{\"accessToken\":";
  appendJsonString(body, record.socialToken);
  body += ",\"uid\":";
  appendJsonString(body, record.socialUid);
  body += ",\"socialType\":";
  appendJsonString(body, record.socialType);
  body += '}';
  return body;
}

std::string socialLogicHelper::gameDataBody(const PlayerRecord& record) {
  std::string body = friendListBody(record);
  // Removes the closing brace of friendListBody so that more keys can follow; this needs that body
  // to end in '}' with no blank after it.
  body.pop_back();
  body += ",\"playerLevel\":" + std::to_string(record.level);
  body += ",\"endlessScore\":" + std::to_string(record.endlessBestScore);
  // A bigLevel of 3 and a smallLevel of 12 give the text "3_12"; digits, minus signs and the
  // underscore need no JSON escaping.
  body +=
      ",\"stateInfo\":\"" + std::to_string(record.bigLevel) + "_" + std::to_string(record.smallLevel) + "\"}";
  return body;
}

std::string socialLogicHelper::rankBody(const std::vector<std::string>& friendIds,
                                        const std::string& selfId) {
  std::string body = "{\"friendList\":[";
  // Friends a and b with self c give {"friendList":["a","b"],"selfId":"c"}; without friends the
  // array is [].
  for (size_t i = 0; i < friendIds.size(); ++i) {
    if (i > 0) body += ',';
    appendJsonString(body, friendIds[i]);
  }
  body += "],\"selfId\":";
  appendJsonString(body, selfId);
  body += '}';
  return body;
}

std::string socialLogicHelper::mapBody(const std::string& friendId, int chapter) {
  std::string body = "{\"friendId\":";
  appendJsonString(body, friendId);
  body += ",\"bigLevel\":" + std::to_string(chapter) + "}";
  return body;
}

void socialLogicHelper::updateSocialFriendList() {
  if (!PlayerRecord::isAvalible()) return;
  send("getFriendList", &socialLogicHelper::updateSocialFriendListCompleted,
       friendListBody(PlayerRecord::getInstance()));
}

void socialLogicHelper::saveSocialGameData() {
  if (!PlayerRecord::isAvalible()) return;
  send("saveSocialGameData", &socialLogicHelper::saveSocialGameDataCompleted,
       gameDataBody(PlayerRecord::getInstance()));
}

void socialLogicHelper::getFriendStateRankData() {
  if (!PlayerRecord::isAvalible()) return;
  const PlayerRecord& record = PlayerRecord::getInstance();
  send("getFriendStateRankData", &socialLogicHelper::getFriendStateRankDataCompleted,
       rankBody(record.friendIds, record.socialUid));
}

void socialLogicHelper::getFriendEndRankData() {
  if (!PlayerRecord::isAvalible()) return;
  const PlayerRecord& record = PlayerRecord::getInstance();
  send("getFriendEndRankData", &socialLogicHelper::getFriendEndRankDataCompleted,
       rankBody(record.friendIds, record.socialUid));
}

void socialLogicHelper::getFriendMapData(int chapter) {
  if (!PlayerRecord::isAvalible()) return;
  for (const std::string& id : PlayerRecord::getInstance().friendIds) {
    send("getFriendMapData", &socialLogicHelper::getFriendMapDataCompleted, mapBody(id, chapter));
  }
}

bool socialLogicHelper::storeReply(const char* function, const engine::HttpResponse* response, size_t limit,
                                   std::vector<std::string>& list) {
  if (!response->isSucceeded()) {
    ENGINE_LOG_WARNING("social: %s failed (%s); the list is kept", function,
                       response->getErrorText().c_str());
    return false;
  }
  const std::vector<char>& data = response->getResponseData();
  std::string problem;
  if (!readCloudResultTexts(data.data(), data.size(), limit, list, problem)) {
    ENGINE_LOG_WARNING("social: %s reply not used (%s); the list is kept", function, problem.c_str());
    return false;
  }
  return true;
}

void socialLogicHelper::updateSocialFriendListCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  // The record is checked again here, since it may have gone between the request and the reply.
  if (!PlayerRecord::isAvalible()) return;
  storeReply("getFriendList", response, PlayerRecord::kMaxFriends, PlayerRecord::getInstance().friendIds);
}

void socialLogicHelper::saveSocialGameDataCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  // Nothing to store; only a failure is worth a line.
  if (!response->isSucceeded()) {
    ENGINE_LOG_WARNING("social: saveSocialGameData failed (%s)", response->getErrorText().c_str());
  }
}

void socialLogicHelper::getFriendStateRankDataCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  // Logged ahead of the record check, so the reply shows in the log even when there is no record
  // to store it in.
  if (response->isSucceeded()) logReply("getFriendStateRankDataCompleted result:%s", response);
  if (!PlayerRecord::isAvalible()) return;
  storeReply("getFriendStateRankData", response, PlayerRecord::kMaxFriends,
             PlayerRecord::getInstance().friendStateRanks);
}

void socialLogicHelper::getFriendEndRankDataCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (response->isSucceeded()) logReply("getFriendEndRankDataCompleted result:%s", response);
  if (!PlayerRecord::isAvalible()) return;
  storeReply("getFriendEndRankData", response, PlayerRecord::kMaxFriends,
             PlayerRecord::getInstance().friendEndlessRanks);
}

void socialLogicHelper::getFriendMapDataCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (response->isSucceeded()) logReply("SocialTest====getFriendMapData result:%s", response);
  if (!PlayerRecord::isAvalible()) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  // The flag is raised only after a stored reply; a failed one leaves it as it was, along with the
  // list.
  if (storeReply("getFriendMapData", response, kMaxFriendMapData, record.friendMapData))
    record.friendMapReady = true;
}

}  // namespace Corvale
