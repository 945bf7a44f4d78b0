// Play reports mission progress on every dirt, bomb, coin, find and chest:
// a report for a type that is not running must cost next to nothing (50 ns
// or less).

#include <benchmark/benchmark.h>

#include "engine/io/FileUtils.h"
#include "game/data/MissionManager.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"

namespace {

void BM_CheckMissionOfAnIdleType(benchmark::State& state) {
  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
  engine::FileUtils::getInstance()->setWritablePath(docs.path());
  testsupport::writeFileBytes(
      docs.file("data/mission_Info.txt"),
      "missionID 7 talkId item maxLevel 30 paramBase 3 paramDt 2 ParamFlag 1 title Shopper "
      "description Buy_%d_items\nEnd\n");
  Corvale::MissionManager* missions = Corvale::MissionManager::init();
  missions->loadMissionInfoFromFile();
  missions->addMission(*missions->getMissionInfoByType(7));
  int kind = 0;
  for (auto _ : state) {
    // Dirt, bombs, coins and finds: types 1 to 4, none of them running.
    benchmark::DoNotOptimize(missions->checkMission(kind, 5));
    kind = (kind + 1) & 3;
  }
  Corvale::MissionManager::destroy();
  engine::FileUtils::getInstance()->setWritablePath("");
}
BENCHMARK(BM_CheckMissionOfAnIdleType);

}  // namespace
