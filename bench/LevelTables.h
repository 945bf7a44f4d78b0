#pragma once
// The level's tables for the benchmarks: the generated atlas descriptions, the
// built-in entities and the picture table read from `searchPath`, the wide
// phone profile, TEXTURE_LIMITS 8 and a fixed seed; warnings only on stderr.

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "game/data/BuiltInEntities.h"
#include "game/play/PicInfoManager.h"
#include "tests/support/ScratchDirectory.h"

namespace benchlevel {

// False when the build made no atlases.
inline bool setUpLevelTables(const std::string& searchPath) {
  const std::string atlases = testsupport::readFileBytes(std::string(GH_BUILD_GENERATED_DIR) + "/image.xml");
  if (atlases.empty()) return false;
  engine::setLogSink([](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
  });
  setWideScreenSizeResource();
  setWideScreenSpDSize();
  TEXTURE_LIMITS = 8;
  Corvale::EntityInfoManager::create();
  Corvale::PackTextureInfoManager::loadFromText(atlases, Corvale::PackTextureInfoManager::kFileName);
  addEntity();
  engine::FileUtils::getInstance()->setSearchPath(searchPath);
  Corvale::PicInfoManager::init();
  setRandomFixedSeed(1);
  setRandomSeedByTime();
  return true;
}

inline void tearDownLevelTables() {
  Corvale::PicInfoManager::destroy();
  Corvale::EntityInfoManager::destroy();
  engine::FileUtils::getInstance()->setSearchPath("");
  engine::setLogSink({});
}

}  // namespace benchlevel
