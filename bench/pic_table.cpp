// The picture table as the start-up builds it: the shipped info.txt,
// special.txt and lc.txt read through the search path, over the entity
// catalogue already filled from the generated image.xml and the built-in
// entities. Target: <= 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/ScreenProfile.h"
#include "game/data/BuiltInEntities.h"
#include "game/play/PicInfoManager.h"
#include "tests/support/ScratchDirectory.h"

namespace {

void BM_PicTable(benchmark::State& state) {
  const std::string atlases = testsupport::readFileBytes(std::string(GH_BUILD_GENERATED_DIR) + "/image.xml");
  if (atlases.empty()) {
    state.SkipWithError("the generated image.xml is missing: build the assets first");
    return;
  }
  // The loaders' info lines would time the terminal; problems still show.
  engine::setLogSink([](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
  });
  setIphoneScreenSizeResource();
  Corvale::EntityInfoManager::create();
  Corvale::PackTextureInfoManager::loadFromText(atlases, Corvale::PackTextureInfoManager::kFileName);
  addEntity();
  engine::FileUtils::getInstance()->setSearchPath(std::string(GH_BUILD_SOURCE_DIR) + "/assets");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Corvale::PicInfoManager::init());
    state.PauseTiming();
    Corvale::PicInfoManager::destroy();
    state.ResumeTiming();
  }
  engine::FileUtils::getInstance()->setSearchPath("");
  Corvale::EntityInfoManager::destroy();
  engine::setLogSink({});
}
BENCHMARK(BM_PicTable)->Unit(benchmark::kMillisecond);

}  // namespace
