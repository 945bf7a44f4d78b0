// The result screen: one frame of its count-up runs every frame it is shown
// (2 us or less), and building it, layout load included, 15 ms or less; both
// on the null device through the frame driver.

#include <benchmark/benchmark.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/panels/ResultLayer.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/ModuleUI.h"

namespace {

struct ResultWorld {
  ResultWorld() {
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    // The generated pictures where the build makes them, so the build pays
    // for real pictures; else the authored files alone (the layout among them).
    engine::FileUtils::getInstance()->setSearchPath(GH_BUILD_ASSETS_ENABLED
                                                        ? std::string(GH_BUILD_GENERATED_DIR)
                                                        : std::string(GH_BUILD_SOURCE_DIR) + "/assets");
    driver.start();
    setScreenProfileByFrame();
    Corvale::MissionManager::init();
    Corvale::ModuleUI::create();
    Corvale::GameRecord::create();
    Corvale::PlayerRecord& record = Corvale::PlayerRecord::getInstance();
    record.level = 100;
    record.expK = 1.0f;
  }
  ~ResultWorld() {
    Corvale::ModuleUI::destroy();
    Corvale::GameRecord::destroy();
    Corvale::MissionManager::destroy();
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
  enginetest::FrameDriver driver;
};

void BM_CountUpFrame(benchmark::State& state) {
  ResultWorld world;
  world.driver.director()->replaceScene(Corvale::ResultLayer::scene(1, true, 0, 1000000, 0));
  world.driver.frames(1);
  Corvale::ResultLayer* layer = Corvale::ResultLayer::s_resultLayer;
  for (auto _ : state) {
    // Never runs dry: a coin and an experience step each frame.
    Corvale::ResultLayer::m_addCoin = 1000;
    Corvale::ResultLayer::m_addExp = 1000;
    layer->update(1.0f / 60);
  }
  if (!layer->isCounting()) state.SkipWithError("the count stopped");
}
BENCHMARK(BM_CountUpFrame);

void BM_BuildTheScreen(benchmark::State& state) {
  ResultWorld world;
  for (auto _ : state) {
    engine::Scene* scene = Corvale::ResultLayer::scene(0, false, 300, 120, 1);
    benchmark::DoNotOptimize(scene);
    state.PauseTiming();
    world.driver.director()->replaceScene(scene);
    world.driver.frames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildTheScreen)->Unit(benchmark::kMillisecond);

}  // namespace
