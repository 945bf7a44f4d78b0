// The six shipped talk files of one language, parsed from memory as a change
// of language reloads them (the story managers' lists included). Target:
// <= 1 ms per language.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::LevelTalkInfoManager;

// The benchmark argument indexes kFolders: 0 reads "en", 1 "cn" and 2 "zhk". All six files are
// read before the loop, so only the parsing is timed.
void BM_TalkTables(benchmark::State& state) {
  static const char* const kFolders[] = {"en", "cn", "zhk"};
  const std::string folder =
      std::string(GH_BUILD_SOURCE_DIR) + "/assets/localeRes/" + kFolders[state.range(0)] + "/";
  auto read = [&](const char* name) { return testsupport::readFileBytes(folder + name); };
  const std::string story = read(LevelTalkInfoManager::kStoryFile);
  const std::string start = read(LevelTalkInfoManager::kStartFile);
  const std::string boss = read(LevelTalkInfoManager::kBossFile);
  const std::string mission = read(LevelTalkInfoManager::kMissionFile);
  const std::string tutorial = read(LevelTalkInfoManager::kTutorialFile);
  const std::string guide = read(LevelTalkInfoManager::kGuideFile);
  if (story.empty() || guide.empty()) {
    state.SkipWithError("the shipped talk files are missing");
    return;
  }
  engine::setLogSink([](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
  });
  // The story and guide managers are set up before the talk manager and destroyed after it, so
  // they exist during every load and when the talk manager goes.
  Corvale::StoryManager::init();
  Corvale::GuideManager::init();
  LevelTalkInfoManager* talks = LevelTalkInfoManager::init();
  for (auto _ : state) {
    // Each pass clears first, so it repeats a full reload and does not add to the talks of the
    // pass before.
    talks->clear();
    talks->loadStoryText(story, "story");
    talks->loadStartText(start, "start");
    talks->loadBossText(boss, "boss");
    talks->loadMissionText(mission, "mission");
    // The tutorial file goes through the same parser as the story file.
    talks->loadStoryText(tutorial, "tutorial");
    talks->loadGuideText(guide, "guide");
    benchmark::DoNotOptimize(talks->getStoryTalks().size());
  }
  LevelTalkInfoManager::destroy();
  Corvale::GuideManager::destroy();
  Corvale::StoryManager::destroy();
  engine::setLogSink({});
}
// One separately reported run per folder, so each language can be held against the target.
BENCHMARK(BM_TalkTables)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
