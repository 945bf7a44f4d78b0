/*
 * Keeps one request to start directly in a level and turns it into a scene.
 * createRequestedLevelScene checks the map, the node and the player record in that order; a failed
 * check marks the request refused and returns null before the record is changed. It does not look
 * at s_requested, so callers ask hasLevelRequest first.
 */
#include "game/data/LevelRequest.h"

#include "engine/base/Log.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/PlayerRecord.h"
#include "game/play/MainGameState.h"

namespace Corvale {

namespace {

bool s_requested = false;
bool s_refused = false;
LevelRequest s_request;

constexpr int kEndlessType = 6;
constexpr int kEndlessMode = 6;
constexpr int kStoryMode = 0;

}  // namespace

void setLevelRequest(const LevelRequest& request) {
  s_request = request;
  s_requested = true;
  s_refused = false;
}

void clearLevelRequest() {
  // Only the flags and the override are reset; s_request keeps its old values.
  s_requested = false;
  s_refused = false;
  MainGameState::setLevelTypeOverride(-1);
}

bool hasLevelRequest() { return s_requested; }

bool isLevelRequestRefused() { return s_refused; }

engine::Scene* createRequestedLevelScene() {
  const LevelInfoManager* levels = LevelInfoManager::getSingletonPtr();
  const LevelInfo* map = levels != nullptr ? levels->getLevelInfo(s_request.map) : nullptr;
  if (map == nullptr) {
    ENGINE_LOG_ERROR("--level: map %d is not in the level table", s_request.map);
    s_refused = true;
    return nullptr;
  }
  // A map with four types allows nodes 1 to 3; node 0 is refused. The cast comes before the
  // subtraction, so an empty map gives -1.
  const int lastNode = static_cast<int>(map->levelTypes.size()) - 1;
  if (s_request.node < 1 || s_request.node > lastNode) {
    ENGINE_LOG_ERROR("--level: map %d has no node %d (nodes 1 to %d)", s_request.map, s_request.node,
                     lastNode);
    s_refused = true;
    return nullptr;
  }
  if (!PlayerRecord::isAvalible()) {
    ENGINE_LOG_ERROR("--level: no player record");
    s_refused = true;
    return nullptr;
  }
  // As a walk on the map would leave the record.
  PlayerRecord& r = PlayerRecord::getInstance();
  if (s_request.map > 100) {
    r.divFlag = 1;
    r.divBigLevel = s_request.map;
    r.divSmallLevel = s_request.node;
    // Map 803 belongs to chapter 8; smallLevel, the story progress, is left alone.
    r.bigLevel = s_request.map / 100;
  } else {
    r.divFlag = 0;
    r.bigLevel = s_request.map;
    r.smallLevel = s_request.node;
  }
  r.saveDiv();
  ENGINE_LOG_INFO("--level: map %d, node %d, type %d", s_request.map, s_request.node, s_request.type);
  // Returns before the override is set, so type 6 never becomes a story level's type.
  if (s_request.type == kEndlessType) return MainGameState::scene(kEndlessMode);
  MainGameState::setLevelTypeOverride(s_request.type);
  return MainGameState::scene(kStoryMode);
}

}  // namespace Corvale
