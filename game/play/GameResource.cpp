#include "game/play/GameResource.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Corvale {

namespace {

const char* const kLevelUI[8] = {"Magic", "Ocean", "Space", "Egypt", "City", "Forest", "West", "Love"};
const char* const kLevelResource[8] = {"magic", "ocean", "space", "egypt", "city", "forest", "west", "love"};

int tableIndex(int chapter) {
  if (chapter >= 1 && chapter <= 8) return chapter - 1;
  ENGINE_LOG_WARNING("theme names: no chapter %d; chapter 1's names are used", chapter);
  return 0;
}

}  // namespace

std::string GameResource::getLevelUI(int chapter) { return kLevelUI[tableIndex(chapter)]; }

std::string GameResource::getLevelResource(int chapter) { return kLevelResource[tableIndex(chapter)]; }

std::string GameResource::getLevelBg(int chapter) {
  return engine::formatString("Background/Level/%s.jpg", kLevelResource[tableIndex(chapter)]);
}

}  // namespace Corvale
