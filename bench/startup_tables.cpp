// The tables the start-up reads before the first menu: the three locale
// tables, the name filter, the generated atlas descriptions and the level
// table, parsed from memory. Target: <= 5 ms for all of them together.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "framework/EntityInfo.h"
#include "framework/KeywordStringVerifier.h"
#include "framework/LocaleManager.h"
#include "framework/PackTextureInfoManager.h"
#include "game/data/LevelInfoManager.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// File contents held in memory, so the timed loop measures parsing and not disk reads.
struct Tables {
  std::string locales[3];
  std::string names;
  std::string atlases;
  std::string levels;
};

// Runs once per benchmark, before timing. The locales, the name list and the level table come from
// the source tree's assets, while image.xml comes from the build's generated directory and exists
// only after the assets are built.
Tables readTables() {
  const std::string assets = std::string(GH_BUILD_SOURCE_DIR) + "/assets/";
  Tables t;
  const char* const localeFiles[] = {"data/en.locale", "data/chs.locale", "data/cht.locale"};
  for (int i = 0; i < 3; ++i) t.locales[i] = testsupport::readFileBytes(assets + localeFiles[i]);
  t.names = testsupport::readFileBytes(assets + "sv.key");
  t.atlases = testsupport::readFileBytes(std::string(GH_BUILD_GENERATED_DIR) + "/image.xml");
  t.levels = testsupport::readFileBytes(assets + "map/levelInfo.txt");
  return t;
}

void BM_StartupTables(benchmark::State& state) {
  testsupport::FakeHost host;
  const Tables tables = readTables();
  // An empty text is taken as a missing file; the run stops here, before any manager is created or
  // the log sink is replaced, so there is nothing to undo.
  if (tables.atlases.empty() || tables.levels.empty()) {
    state.SkipWithError("the generated image.xml or the level table is missing: build the assets first");
    return;
  }
  // The loaders' info lines would time the terminal; problems still show.
  engine::setLogSink([](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
  });
  // Created outside the loop, so their construction is not timed and every pass loads into the
  // same instances.
  Corvale::LocaleManager* locale = Corvale::LocaleManager::init();
  Corvale::LevelInfoManager* levels = Corvale::LevelInfoManager::init();
  Corvale::EntityInfoManager::create();
  for (auto _ : state) {
    for (const std::string& text : tables.locales) locale->loadFromText(text, "locale");
    // A new verifier for each pass, so addWords starts without the words of the pass before; its
    // construction and destruction count in the measured time.
    Corvale::KeywordStringVerifier names;
    names.addWords(tables.names);
    benchmark::DoNotOptimize(Corvale::PackTextureInfoManager::loadFromText(tables.atlases, "image.xml"));
    levels->loadFromText(tables.levels, "map/levelInfo.txt");
    benchmark::DoNotOptimize(names.isStringOk("Tom"));
  }
  Corvale::LevelInfoManager::destroy();
  Corvale::LocaleManager::destroy();
  Corvale::EntityInfoManager::destroy();
  // Drops the filtering sink, so it does not outlast this benchmark in the same process.
  engine::setLogSink({});
}
BENCHMARK(BM_StartupTables)->Unit(benchmark::kMillisecond);

}  // namespace
