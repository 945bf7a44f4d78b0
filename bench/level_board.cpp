// The level's board on the shipped pictures, chapter 1, 3360 x 240, with
// TEXTURE_LIMITS 8. Targets: the fill (story pictures and the six passes)
// <= 2 ms; the hit test of a tap <= 2 us; one frame of a playing level
// (scheduler, actions, the world's update with every picture's shake step,
// visit and draw on the null device) <= 0.5 ms CPU.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ShippedBoard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"
#include "tests/support/FrameDriver.h"

namespace {

using benchboard::BenchWorld;
using benchboard::setUp;
using benchboard::tearDown;

BenchWorld* newWorld() {
  BenchWorld* world = new BenchWorld();
  world->init(worldSize.width, worldSize.height, static_cast<float>(WORLD_CELL_SIZE), 0, 1);
  world->autorelease();
  return world;
}

// A world outside any scene, its grid set and empty; the caller releases it.
BenchWorld* newBoardWorld() {
  BenchWorld* world = newWorld();
  world->retain();
  world->setGrid();
  return world;
}

void BM_BoardFill(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError(benchboard::kNoAtlases);
  {
    enginetest::FrameDriver driver;
    BenchWorld* world = newBoardWorld();
    for (auto _ : state) {
      world->fill();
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
  if (!setUp()) return state.SkipWithError(benchboard::kNoAtlases);
  {
    enginetest::FrameDriver driver;
    BenchWorld* world = newBoardWorld();
    world->fill();
    const int w = static_cast<int>(world->getWorldSizeWidth());
    for (Corvale::PicObject* picture : world->getPictures()) picture->initPicObject();
    std::vector<engine::Point> points;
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
  if (!setUp()) return state.SkipWithError(benchboard::kNoAtlases);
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
      if (!world->getPictures().front()->isShaking()) {
        state.PauseTiming();
        world->shakeAllObjsOnMove();
        world->addTime(60 - world->getTimeLeft());
        state.ResumeTiming();
      }
    }
    driver.director()->exitScenes();
  }
  tearDown();
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
