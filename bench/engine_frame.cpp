// One frame of the engine core under a level-sized load: 2,000 moving quads
// in 20 layers, 200 per-frame selectors and 100 one-second timers, drawn
// through the renderer onto the null device (which records every quad).

#include <benchmark/benchmark.h>

#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/QuadNode.h"

namespace {

constexpr int kLayers = 20;
constexpr int kNodesPerLayer = 100;
constexpr int kNodes = kLayers * kNodesPerLayer;
constexpr int kUpdateSelectors = 200;
constexpr int kTimers = 100;

// A test quad whose selectors do a little work.
class Quad : public enginetest::QuadNode {
 public:
  void update(float dt) override { m_clock += dt; }
  void tick(float) { ++m_ticks; }

 private:
  float m_clock = 0;
  int m_ticks = 0;
};

void buildScene(engine::Scene* scene) {
  int index = 0;
  for (int l = 0; l < kLayers; ++l) {
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer, l);
    for (int i = 0; i < kNodesPerLayer; ++i, ++index) {
      auto* quad = engine::createRef<Quad>("quad", engine::Size(40, 40));
      quad->setAnchorPoint(engine::Point(0.5f, 0.5f));
      quad->setPosition(static_cast<float>(i * 5), static_cast<float>(l * 16));
      layer->addChild(quad);
      quad->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(8, 4)),
                                   engine::RotateBy::create(0.5f, 90), engine::ScaleTo::create(0.5f, 1.2f))));
      if (index < kUpdateSelectors) quad->scheduleUpdate();
      if (index >= kUpdateSelectors && index < kUpdateSelectors + kTimers) quad->schedule(&Quad::tick, 1.0f);
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  engine::Director* director = engine::Director::getInstance();
  director->getOpenGLView().setDesignResolutionSize(568, 320);
  director->getOpenGLView().setFrameSize(1136, 640);
  engine::NullRenderDevice device;
  director->getRenderer()->setDevice(&device);
  engine::Scene* scene = engine::Scene::create();
  buildScene(scene);
  director->runWithScene(scene);
  director->mainLoop(0);  // the scene enters; every action takes its first tick

  engine::Node* first = scene->getChildren().front()->getChildren().front();
  const engine::Point start = first->getPosition();
  for (auto _ : state) director->mainLoop(1.0f / 60);
  // The figure only counts if the actions really ran.
  if (first->getPosition() == start) state.SkipWithError("the actions did not run");
  if (device.lastFrame().quads.size() != kNodes) state.SkipWithError("not every quad was drawn");

  state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  director->getRenderer()->setDevice(nullptr);
  engine::Director::destroyInstance();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace
