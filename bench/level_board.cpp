// The level's board on the shipped pictures, chapter 1, 3360 x 240, with
// TEXTURE_LIMITS 8. Targets: the fill (story pictures and the six passes)
// <= 2 ms; the hit test of a tap <= 2 us; one frame of a playing level
// (scheduler, actions, the world's update with every picture's shake step,
// visit and draw on the null device) <= 0.5 ms CPU.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "game/data/BuiltInEntities.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// A world whose grid is set without the level's start-up, and emptied again.
class BenchWorld : public Corvale::GameWorld {
 public:
  // The cast drops any part cell at the right or top edge. init() must have run first, since the
  // world size and the cell size come from it. The playing-frame run never calls this: its level
  // goes through its own start-up.
  void setGrid() {
    m_gridSize = engine::Size(static_cast<int>(m_worldSize.width / m_cellSize),
                              static_cast<int>(m_worldSize.height / m_cellSize));
  }
  // The set is swapped into a local before the deletes, so m_pictures is already empty while the
  // destructors run, and nothing they do to it can upset this loop. The tag counts describe the
  // same pictures and have to go with them.
  void clearBoard() {
    PictureSet pictures;
    pictures.swap(m_pictures);
    for (Corvale::PicObject* picture : pictures) delete picture;
    m_tagCounts.clear();
  }
};

// Returns false before any global is touched, so a caller that gets false may leave without
// tearDown(). The order matters further down: the entity catalogue is filled from the atlases and
// the built-in entities, and the search path is set, before PicInfoManager::init() builds its
// table from them.
bool setUp() {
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

// Callers close their inner block first, so the frame driver is gone before the tables are
// destroyed here.
void tearDown() {
  Corvale::PicInfoManager::destroy();
  Corvale::EntityInfoManager::destroy();
  engine::FileUtils::getInstance()->setSearchPath("");
  engine::setLogSink({});
}

// The world comes back autoreleased, so the caller has to take hold of it at once: the fill and
// hit test retain it, the playing frame adds it to a scene.
BenchWorld* newWorld() {
  BenchWorld* world = new BenchWorld();
  world->init(worldSize.width, worldSize.height, static_cast<float>(WORLD_CELL_SIZE), 0, 1);
  world->autorelease();
  return world;
}

void BM_BoardFill(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("the generated image.xml is missing: build the assets first");
  {
    enginetest::FrameDriver driver;
    BenchWorld* world = newWorld();
    world->retain();
    world->setGrid();
    const int w = static_cast<int>(world->getWorldSizeWidth()),
              h = static_cast<int>(world->getWorldSizeHeight());
    for (auto _ : state) {
      world->randomPlaceMissionAll(w, h);
      world->randomPlaceAll(w, h);
      // Deleting the pictures is no part of the fill's target, so the clock stops for it. Without
      // the clearing, each pass would place its pictures on a board that is already full.
      state.PauseTiming();
      world->clearBoard();
      state.ResumeTiming();
    }
    world->release();
  }
  tearDown();
}
BENCHMARK(BM_BoardFill)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("the generated image.xml is missing: build the assets first");
  {
    enginetest::FrameDriver driver;
    BenchWorld* world = newWorld();
    world->retain();
    world->setGrid();
    const int w = static_cast<int>(world->getWorldSizeWidth()),
              h = static_cast<int>(world->getWorldSizeHeight());
    world->randomPlaceMissionAll(w, h);
    world->randomPlaceAll(w, h);
    for (Corvale::PicObject* picture : world->getPictures()) picture->initPicObject();
    std::vector<engine::Point> points;
    // The points are drawn beforehand to keep the random generator out of the measured time. Their
    // count is a power of two, so the mask 4095 wraps the index: 4096 becomes 0 again.
    for (int i = 0; i < 4096; ++i) points.emplace_back(getRandomFloat(0, w), getRandomFloat(40, 280));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world->_getObjFromPos(points[i++ & 4095]));
    world->clearBoard();
    world->release();
  }
  tearDown();
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_PlayingFrame(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("the generated image.xml is missing: build the assets first");
  {
    enginetest::FrameDriver driver;
    engine::Scene* scene = engine::Scene::create();
    BenchWorld* world = newWorld();
    scene->addChild(world);
    driver.start(scene);
    driver.frames(122);
    world->loadingOver();
    if (world->getPictureCount() == 0) return state.SkipWithError("the board was not built");
    // A jolt: every picture shakes through the measured frames.
    world->shakeAllObjsOnMove();
    for (auto _ : state) {
      driver.frames(1);
      // The front picture stands for the whole board, since all of them were set shaking together.
      // Reading it needs a board that isn't empty, which is checked before the loop.
      if (!world->getPictures().front()->isShaking()) {
        state.PauseTiming();
        world->shakeAllObjsOnMove();
        // Brings the time left back to 60, so a long run does not play the level to its end: with
        // 45 left, it adds 15.
        world->addTime(60 - world->getTimeLeft());
        state.ResumeTiming();
      }
    }
    // The scene holds the world, so it leaves while the entity and picture tables still stand.
    driver.director()->exitScenes();
  }
  tearDown();
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
