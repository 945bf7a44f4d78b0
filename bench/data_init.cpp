// initGame as the first scene runs it in one frame, after the locale, the
// missions and the record it made first: every manager and table over the
// build's package and its resources archive copied into the document
// directory, on the null render and audio devices. Target: <= 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "desktop/DesktopSettings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/GameSettings.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/data/DataInit.h"
#include "game/data/GameRecord.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/MissionManager.h"
#include "game/data/SoundTable.h"
#include "platform/SocialGameEngine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"

namespace {

void BM_InitGame(benchmark::State& state) {
  const std::string archive = testsupport::readFileBytes(GH_BUILD_RES_PATH);
  if (!GH_BUILD_ASSETS_ENABLED || archive.empty()) {
    state.SkipWithError("the build's package or game.res is missing: build the assets first");
    return;
  }
  // The loaders' info lines would time the terminal; problems still show.
  engine::setLogSink([](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
  });
  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
  engine::AudioPlayer::setDefaultBackendKind(engine::AudioBackendKind::Null);
  enginetest::FrameDriver driver;
  driver.start();
  setScreenProfileByFrame();
  Corvale::GameSettings::setSettings(desktop::readDesktopSettings(GH_BUILD_SETTINGS_PATH));
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setArchivePassword(Corvale::GameSettings::getArchivePassword());
  if (!files->setPackagePath(GH_BUILD_PACKAGE_PATH) ||
      !testsupport::writeFileBytes(docs.file(engine::FileUtils::s_archiveName), archive)) {
    state.SkipWithError("the build's package cannot be opened or game.res cannot be copied");
    return;
  }
  files->setWritablePath(docs.path());
  // What the first scene makes before it starts the stages, untimed.
  const auto firstScene = [] {
    Corvale::LocaleManager::init();
    Corvale::MissionManager::init();
    Corvale::GameRecord::create();
    Corvale::MissionManager::getSingleton().loadMissionInfoFromFile();
    loadLanguage();
  };
  firstScene();
  for (auto _ : state) {
    initGame();
    state.PauseTiming();
    destroyGame();
    GlobalSchedule::stop();
    Corvale::SocialGameEngine::destroy();
    resetInitStageFlags();
    resetSoundStages();
    firstScene();
    state.ResumeTiming();
  }
  // The last pass's first-scene objects.
  destroyGame();
  Corvale::GameSettings::clearSettings();
  engine::FileUtils::destroyInstance();
  engine::setLogSink({});
}
BENCHMARK(BM_InitGame)->Unit(benchmark::kMillisecond);

}  // namespace
