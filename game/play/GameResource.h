#pragma once

#include <string>

namespace Corvale {

// The per-theme names of a chapter (1 to 8) that file names are built from.
// A chapter outside 1 to 8 gets chapter 1's names and a log line.
class GameResource {
 public:
  // "Magic", "Ocean", ...
  static std::string getLevelUI(int chapter);
  // "magic", "ocean", ...
  static std::string getLevelResource(int chapter);
  // "Background/Level/<resource>.jpg".
  static std::string getLevelBg(int chapter);
};

}  // namespace Corvale
