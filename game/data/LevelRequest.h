#pragma once

namespace engine {
class Scene;
}

namespace Corvale {

// A run that starts one level instead of the main menu: a chapter 1 to 8 or a
// side map 101 to 803, a node, and a level type (-1: the level table's; 6 the
// endless mode).
struct LevelRequest {
  int map = 0;
  int node = 0;
  int type = -1;
};

// Set by the host before the launch; the first scene's hand-over reads it.
void setLevelRequest(const LevelRequest& request);
void clearLevelRequest();
bool hasLevelRequest();
// The record placed on the requested level and the level's scene; null, with
// a log line naming the value, for a map or node the level table lacks (the
// request is then refused).
engine::Scene* createRequestedLevelScene();
// The request named a level the table lacks.
bool isLevelRequestRefused();

}  // namespace Corvale
