#pragma once

// What the benchmarks of a level's board share: the shipped picture table
// over the build's atlases, the wide phone profile with TEXTURE_LIMITS 8 and
// a fixed seed, and a world whose grid is set without the level's start-up.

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
#include "game/play/GameWorld.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "tests/support/ScratchDirectory.h"

namespace benchboard {

// A world whose grid is set without the level's start-up, and emptied again.
class BenchWorld : public Corvale::GameWorld {
 public:
  void setGrid() {
    m_gridSize = engine::Size(static_cast<int>(m_worldSize.width / m_cellSize),
                              static_cast<int>(m_worldSize.height / m_cellSize));
    m_cells.assign(static_cast<std::size_t>(getGridWidth() * getGridHeight()), nullptr);
  }
  // The measured fill: the story pictures, then the six passes.
  void fill() {
    const int w = static_cast<int>(getWorldSizeWidth()), h = static_cast<int>(getWorldSizeHeight());
    randomPlaceMissionAll(w, h);
    randomPlaceAll(w, h);
  }
  void clearBoard() {
    PictureSet pictures;
    pictures.swap(m_pictures);
    for (Corvale::PicObject* picture : pictures) delete picture;
    m_tagCounts.clear();
    m_cells.assign(m_cells.size(), nullptr);
  }
};

// False when the build made no atlases (the assets are not built).
inline bool setUp() {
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
  engine::FileUtils::getInstance()->setSearchPath(std::string(GH_BUILD_SOURCE_DIR) + "/assets");
  Corvale::PicInfoManager::init();
  setRandomFixedSeed(1);
  setRandomSeedByTime();
  return true;
}

inline void tearDown() {
  Corvale::PicInfoManager::destroy();
  Corvale::EntityInfoManager::destroy();
  engine::FileUtils::getInstance()->setSearchPath("");
  engine::setLogSink({});
}

constexpr const char* kNoAtlases = "the generated image.xml is missing: build the assets first";

}  // namespace benchboard
