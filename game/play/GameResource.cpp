/*
 * Looks up theme names in two parallel tables through one shared range check, so both spellings
 * and the background path stay on the same chapter.
 */
#include "game/play/GameResource.h"

#include "engine/base/Log.h"

namespace Corvale {
namespace {

constexpr const char* kLevelUI[8] = {"Magic", "Ocean", "Space", "Egypt", "City", "Forest", "West", "Love"};
constexpr const char* kLevelResource[8] = {"magic", "ocean",  "space", "egypt",
                                           "city",  "forest", "west",  "love"};

// Turns a chapter into a table index: 8 gives 7, while 0 or 9 logs a warning and gives 0.
int tableIndex(int bigLevel) {
  if (bigLevel >= 1 && bigLevel <= 8) return bigLevel - 1;
  ENGINE_LOG_WARNING("GameResource: big level %d outside 1 to 8, using chapter 1", bigLevel);
  return 0;
}

}  // namespace

std::string GameResource::getLevelUI(int bigLevel) { return kLevelUI[tableIndex(bigLevel)]; }

std::string GameResource::getLevelResource(int bigLevel) { return kLevelResource[tableIndex(bigLevel)]; }

std::string GameResource::getLevelBg(int bigLevel) {
  return "Background/Level/" + getLevelResource(bigLevel) + ".jpg";
}

}  // namespace Corvale
