// One frame of a playing level's board holding its effects, on the generated
// art and the null device: 8 blots and 4 bombs fading, 2 chests opening, 6
// floating texts, a broom sweep and the eye's ring (about 23 armatures; the
// scheduler, actions and armatures stepped, the layer drawn). Target: the
// effects' share, the frame with them less the frame without, <= 250 us.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/ShippedBoard.h"
#include "engine/base/WeakRef.h"
#include "engine/effects/Armature.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/BombEffect.h"
#include "game/play/BoxEffect.h"
#include "game/play/CleanEffect.h"
#include "game/play/GameWorld.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
#include "tests/support/FrameDriver.h"

namespace {

// Long enough that no blot or bomb ends while measured.
constexpr float kFadeSeconds = 10000;
constexpr int kColour = 2;  // chapter 1's

// The board's tables as the board benchmarks read them; the effects' art from the generated files.
bool setUp() {
  if (!benchboard::setUp()) return false;
  engine::FileUtils::getInstance()->setSearchPath(GH_BUILD_GENERATED_DIR);
  return true;
}

// The armatures under a node, and how many of them are placeholders.
void countArmatures(engine::Node* node, int* armatures, int* placeholders) {
  if (auto* armature = dynamic_cast<engine::Armature*>(node)) {
    ++*armatures;
    if (armature->isPlaceholder()) ++*placeholders;
  }
  for (engine::Node* child : node->getChildren()) countArmatures(child, armatures, placeholders);
}

// Effects that end by themselves, made again once gone.
class Refills {
 public:
  void add(std::function<engine::Node*()> make) {
    m_makers.push_back(std::move(make));
    m_alive.emplace_back(m_makers.back()());
  }
  bool anyGone() const {
    for (const auto& alive : m_alive)
      if (!alive) return true;
    return false;
  }
  void refill() {
    for (size_t i = 0; i < m_alive.size(); ++i)
      if (!m_alive[i]) m_alive[i] = engine::WeakRef<engine::Node>(m_makers[i]());
  }

 private:
  std::vector<std::function<engine::Node*()>> m_makers;
  std::vector<engine::WeakRef<engine::Node>> m_alive;
};

void BM_EffectsFrame(benchmark::State& state) {
  const bool withEffects = state.range(0) != 0;
  if (!setUp()) return state.SkipWithError(benchboard::kNoAtlases);
  {
    enginetest::FrameDriver driver;
    engine::Scene* scene = engine::Scene::create();
    Corvale::GameWorld* world = Corvale::GameWorld::create(worldSize.width, worldSize.height,
                                                           static_cast<float>(WORLD_CELL_SIZE), 0, 1);
    scene->addChild(world);
    driver.start(scene);
    driver.frames(122);
    world->loadingOver();
    if (world->getPictureCount() == 0) return state.SkipWithError("the board was not built");
    engine::Node* board = world->getScrollLayer();
    engine::Node* effects = world->getEffectsLayer();
    Refills refills;
    if (withEffects) {
      for (int i = 0; i < 8; ++i) {
        auto* blot = Corvale::ShitEffect::create(engine::Point(60.0f + i * 60, 80.0f + (i % 3) * 60),
                                                 kFadeSeconds, kColour);
        board->addChild(blot, 3);
        blot->resume();  // fading at once
      }
      for (int i = 0; i < 4; ++i)
        board->addChild(Corvale::BombEffect::create(engine::Point(90.0f + i * 110, 200.0f), kFadeSeconds,
                                                    15.0f * i, kColour),
                        3);
      for (int i = 0; i < 2; ++i)
        refills.add([=] {
          engine::Node* chest =
              Corvale::BoxEffect::create(engine::Point(150.0f + i * 200, 120.0f), nullptr, world, 0);
          board->addChild(chest, 3);
          return chest;
        });
      for (int i = 0; i < 6; ++i)
        refills.add([=]() -> engine::Node* {
          const engine::Point at(80.0f + i * 70, 160.0f);
          engine::Node* text =
              i % 3 == 0   ? static_cast<engine::Node*>(Corvale::AddTimeTextEffect::create(at, 20))
              : i % 3 == 1 ? static_cast<engine::Node*>(Corvale::CoinOrTimeTextEffect::create(at, 5, true))
                           : static_cast<engine::Node*>(Corvale::CoinAndTimeTextEffect::create(at, 2, 2));
          effects->addChild(text, 3);
          return text;
        });
      refills.add([=] {
        engine::Node* broom = Corvale::CleanEffect::create(world, engine::Point(280, 160));
        effects->addChild(broom, 3);
        return broom;
      });
      world->eyeSkillItemDown();
      driver.frames(120);  // the eye's ring spins, the bombs cycle
      refills.refill();
    }
    for (auto _ : state) {
      driver.frames(1);
      if (refills.anyGone() || world->getTimeLeft() < 30) {
        state.PauseTiming();
        refills.refill();
        world->addTime(60 - world->getTimeLeft());
        state.ResumeTiming();
      }
    }
    int armatures = 0;
    int placeholders = 0;
    countArmatures(world, &armatures, &placeholders);
    if (placeholders > 0) state.SkipWithError("an effect runs on the placeholder armature");
    state.counters["armatures"] = armatures;
    driver.director()->exitScenes();
  }
  benchboard::tearDown();
}
BENCHMARK(BM_EffectsFrame)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
