// One HUD frame of a chapter-1 story level on the null device, all three item
// buttons cooling down, the low-time warning on: the time falling by 1/60 s,
// the buttons' cool-downs, the warning's flash and the stars. Targets: a frame
// in which no text changes <= 5 us; the frame in which the time text changes
// (once a second) <= 100 us; the mean over 60 frames <= 10 us.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/io/FileUtils.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/UINormalSkillButton.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/ModuleUI.h"

namespace {

// A story level's world without its board: every item is taken.
class BenchWorld : public Corvale::GameWorld {
 public:
  BenchWorld() {
    m_levelType = 0;
    m_worldSize = engine::Size(1136, 240);
  }
  bool eyeSkillItemDown() override { return true; }
  bool timeSkillItemDown() override { return true; }
  bool cleanSkillItemDown() override { return true; }
};

struct HudLevel {
  HudLevel() {
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    // The build's generated pictures and font table, as the package holds them.
    engine::FileUtils::getInstance()->setSearchPath(GH_BUILD_GENERATED_DIR);
    setWideScreenSizeResource();
    // The labels' fonts as the game maps them.
    auto fonts = std::make_shared<engine::FontTable>();
    fonts->loadFromFile(std::string(GH_BUILD_GENERATED_DIR) + "/fonts.txt");
    engine::TextRasterizer::setShared(std::make_shared<engine::FreeTypeRasterizer>(fonts));
    scene = driver.start();
    Corvale::MissionManager::init();
    Corvale::ModuleUI::create();
    Corvale::GameRecord::create();
    Corvale::PlayerRecord& record = Corvale::PlayerRecord::getInstance();
    record.smallLevel = 1;
    record.eyeNum = record.timeNum = record.cleanNum = 1000000;
    record.itemCoolDown = 1e9f;  // never ready again
    Corvale::GameWorld::m_bigLevelID = 1;
    world = new BenchWorld();
    hud = static_cast<Corvale::SingleGameFrame*>(Corvale::GameFrame::create(world));
    scene->addChild(hud);
    hud->setInitTime(60);
    hud->setTime(9.5f);  // the warning on
    for (int type = 0; type < 3; ++type) hud->getSkillButton(type)->onClick();
  }
  ~HudLevel() {
    scene->removeAllChildrenWithCleanup(true);
    world->release();
    Corvale::GameWorld::m_bigLevelID = -1;
    Corvale::ModuleUI::destroy();
    Corvale::GameRecord::destroy();
    Corvale::MissionManager::destroy();
    engine::TextRasterizer::setShared(nullptr);
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  bool ready() const {
    return !testsupport::readFileBytes(std::string(GH_BUILD_GENERATED_DIR) + "/fonts.txt").empty();
  }
  // One frame of the level's clock and the HUD's own update.
  void frame(float time) {
    constexpr float dt = 1.0f / 60;
    hud->setTime(time);
    hud->updateCoolDown(dt);
    hud->update(dt);
    hud->updateEffect(dt);
  }

  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
  BenchWorld* world = nullptr;
  Corvale::SingleGameFrame* hud = nullptr;
};

// The time within one second (9.95 down to 9.05 s): the texts stay.
void BM_HudFrameNoTextChange(benchmark::State& state) {
  HudLevel level;
  if (!level.ready()) return state.SkipWithError("the generated assets are missing: build them first");
  int step = 0;
  for (auto _ : state) {
    level.frame(9.95f - static_cast<float>(step) / 60);
    step = (step + 1) % 54;
  }
}
BENCHMARK(BM_HudFrameNoTextChange);

// Every frame crosses a second: the time text changes.
void BM_HudFrameTimeTextChanges(benchmark::State& state) {
  HudLevel level;
  if (!level.ready()) return state.SkipWithError("the generated assets are missing: build them first");
  bool odd = false;
  for (auto _ : state) {
    level.frame(odd ? 8.5f : 7.5f);
    odd = !odd;
  }
}
BENCHMARK(BM_HudFrameTimeTextChanges);

// 60 frames of falling time (one text change among them); the counter is
// the mean time of one frame.
void BM_HudSixtyFrames(benchmark::State& state) {
  HudLevel level;
  if (!level.ready()) return state.SkipWithError("the generated assets are missing: build them first");
  float time = 9.99f;
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      level.frame(time);
      time -= 1.0f / 60;
      if (time < 1) time = 9.99f;
    }
  }
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 60,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HudSixtyFrames);

}  // namespace
