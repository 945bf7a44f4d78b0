#pragma once

#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// The atlas descriptions ("image.xml"): constructing the manager registers
// each Imageset as an entity of the EntityInfoManager, its Images as the
// entity's animations (assets/README.md shows the format).
//
// A missing or malformed file is one error line (the parser's row, column and
// message) and registers nothing; the game goes on without those pictures. A
// bad Image or Imageset is skipped with a warning.
class PackTextureInfoManager : public Singleton<PackTextureInfoManager> {
 public:
  static constexpr const char* kFileName = "image.xml";

  // Loads the atlases once: the existing instance, else a new one.
  static PackTextureInfoManager* init();
  static void destroy();

  // Reads a description's text into the entity registry (made when none
  // exists); `fileName` names it in the log. The number of atlases registered.
  static int loadFromText(std::string text, const std::string& fileName);

 private:
  PackTextureInfoManager();
  ~PackTextureInfoManager() = default;
};

}  // namespace Corvale
