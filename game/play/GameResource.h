#pragma once

#include <string>

namespace Corvale {

// The per-theme names of a big level (chapter) 1 to 8 that file names are
// built from. A big level outside them gets chapter 1's names (logged).
class GameResource {
 public:
  // "Magic", "Ocean", ... as the UI folders spell them.
  static std::string getLevelUI(int bigLevel);
  // "magic", "ocean", ... as the theme files spell them.
  static std::string getLevelResource(int bigLevel);
  // "Background/Level/<resource>.jpg".
  static std::string getLevelBg(int bigLevel);
};

}  // namespace Corvale
