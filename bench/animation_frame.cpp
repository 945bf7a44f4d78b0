// One frame of the effects under a chapter-map load, on the null device (which
// records every quad): 200 armatures of 12 bones playing looped movements
// (update and draw; target <= 2 ms a frame), and 10 particle systems of 100
// particles (target <= 0.5 ms a frame).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Each benchmark checks its last frame against a product of two of these counts: 200 * 12 = 2,400
// quads for the armatures, 10 * 100 = 1,000 for the particle systems.
constexpr int kArmatures = 200;
// writeArmature depends on this being 12: its 64 x 48 picture holds exactly four columns and three
// rows of 16 x 16 tiles, so a thirteenth bone's tile would lie below the picture.
constexpr int kBones = 12;
constexpr int kSystems = 10;
constexpr int kParticles = 100;

// Twelve bones in a chain of fours, each with its own frame of one picture,
// and a looped movement that turns, scales and fades every bone.
void writeArmature(const std::string& dir) {
  std::vector<uint8_t> rgba(size_t(64 * 48 * 4), 200);
  engine::PngWriter::write(dir + "bench.png", 64, 48, rgba.data(), nullptr);
  std::string frames, bones, keys;
  for (int i = 0; i < kBones; ++i) {
    // The column is i % 4 and the row i / 4, so bone 7 takes the tile at x = 48, y = 16.
    frames += engine::formatString(
        "<key>b%d.png</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer>"
        "<key>width</key><integer>16</integer><key>height</key><integer>16</integer></dict>",
        i, (i % 4) * 16, (i / 4) * 16);
    // An empty parent name starts a new chain, at b0, b4 and b8. Their x values are -30, 0 and 30,
    // while every other bone is placed at x = 14 and names the bone before it, as b7 names b6.
    std::string parent = i % 4 == 0 ? "" : "b" + std::to_string(i - 1);
    bones += engine::formatString(
        "%s{\"name\": \"b%d\", \"parent\": \"%s\", \"z\": %d, \"x\": %d, \"y\": 4, \"displays\": "
        "[\"b%d.png\"]}",
        i ? "," : "", i, parent.c_str(), i % 3, i % 4 == 0 ? (i / 4) * 30 - 30 : 14, i);
    // Frame 60 repeats the rotation of frame 0, so the angle does not jump when the movement
    // loops.
    keys += engine::formatString(
        "%s\"b%d\": [{\"f\": 0, \"rotation\": 0, \"ease\": \"sineInOut\"}, {\"f\": 30, \"rotation\": 40, "
        "\"scaleX\": 1.2, \"opacity\": 160, \"ease\": \"quadOut\"}, {\"f\": 60, \"rotation\": 0}]",
        i ? "," : "", i);
  }
  testsupport::writeFileBytes(dir + "bench.plist",
                              "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                                  "</dict><key>picture</key><dict><key>file</key><string>bench.png</string>"
                                  "</dict></dict></plist>");
  testsupport::writeFileBytes(
      dir + "bench.ExportJson",
      "{\"format\": \"armature\", \"version\": 1, \"frameLists\": [[\"bench.plist\"]], \"armatures\": "
      "[{\"name\": "
      "\"bench\", \"bones\": [" +
          bones + "], \"movements\": [{\"name\": \"wave\", \"frames\": 60, \"loop\": true, \"bones\": {" +
          keys + "}}]}]}");
}

// A director on the null device running a fresh scene.
class Stage {
 public:
  // The search path points at the scratch directory, so files written there later are found by
  // bare name. The device is set before the scene runs, which lets every frame be recorded.
  Stage() {
    engine::FileUtils::getInstance()->setSearchPath(m_scratch.path());
    m_director = engine::Director::getInstance();
    m_director->getOpenGLView().setDesignResolutionSize(568, 320);
    m_director->getOpenGLView().setFrameSize(1136, 640);
    m_director->getRenderer()->setDevice(&m_device);
    scene = engine::Scene::create();
    m_director->runWithScene(scene);
  }
  // The renderer holds a plain pointer to m_device, a member that dies after this body. It is
  // therefore cleared here, and before the director goes, because the renderer is reached through
  // the director.
  ~Stage() {
    engine::ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ShaderCache::destroyInstance();
    m_director->getRenderer()->setDevice(nullptr);
    engine::Director::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  // The step is fixed rather than measured, so each timed frame advances the effects equally
  // however long the last one took.
  void frame(float dt = 1.0f / 60) { m_director->mainLoop(dt); }
  const engine::RecordedFrame& lastFrame() const { return m_device.lastFrame(); }
  const std::string& dir() const { return m_scratch.path(); }

  engine::Scene* scene = nullptr;

 private:
  testsupport::ScratchDirectory m_scratch;
  engine::NullRenderDevice m_device;
  engine::Director* m_director = nullptr;
};

// The stage comes first because it owns the directory writeArmature fills, and the data must be
// registered before an armature is created by name. Loading and set-up stay outside the timed
// loop.
void BM_Armatures(benchmark::State& state) {
  Stage stage;
  writeArmature(stage.dir());
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("bench.ExportJson");
  std::vector<engine::Armature*> armatures;
  for (int i = 0; i < kArmatures; ++i) {
    engine::Armature* a = engine::Armature::create("bench");
    a->setPosition(float((i * 37) % 568), float((i * 53) % 320));
    a->setScale(0.5f);
    stage.scene->addChild(a);
    a->getAnimation()->play("wave");
    // Armature 75 starts 15 steps into the movement, while 0, 60, 120 and 180 start at its
    // beginning. The frame then evaluates many different poses instead of one pose 200 times.
    for (int skip = 0; skip < i % 60; ++skip) a->getAnimation()->advance(1.0f / 60);  // out of step
    armatures.push_back(a);
  }
  // A frame of zero length gets the scene's first pass done untimed without moving the animations
  // on.
  stage.frame(0);
  for (auto _ : state) stage.frame();
  // Looking at one armature is enough, since all were created from the same name. Both checks
  // follow the loop and so cost no measured time.
  if (armatures.front()->isPlaceholder()) state.SkipWithError("the armature data did not load");
  if (stage.lastFrame().quads.size() != size_t(kArmatures * kBones))
    state.SkipWithError("not every bone was drawn");
  state.counters["quads"] = double(stage.lastFrame().quads.size());
}
BENCHMARK(BM_Armatures)->Unit(benchmark::kMillisecond);

// Measures full pools only: 100 particles living about 2 s need some 50 replacements a second, far
// fewer than the 1,000 the emission rate allows.
void BM_Particles(benchmark::State& state) {
  Stage stage;
  engine::ParticleConfig config;
  config.totalParticles = kParticles;
  config.life = 2;
  config.emissionRate = 1000;  // the pool is full after 0.1 s and stays full
  config.angleVariance = 180;
  config.speed = 30;
  config.speedVariance = 10;
  config.gravity = engine::Point(0, -10);
  config.radialAccel = 5;
  config.tangentialAccel = 3;
  config.startSpinVariance = 90;
  config.endSpin = 180;
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) {
    engine::ParticleSystem* p = engine::ParticleSystem::createWithConfig(config);
    p->setPosition(float(50 + i * 50), 160);
    stage.scene->addChild(p);
    systems.push_back(p);
  }
  stage.frame(0);
  // Thirty frames are 0.5 s, well past the 0.1 s the pools need to fill, so the filling is not
  // timed.
  for (int i = 0; i < 30; ++i) stage.frame();
  for (auto _ : state) stage.frame();
  if (stage.lastFrame().quads.size() != size_t(kSystems * kParticles))
    state.SkipWithError("the pools are not full");
  state.counters["quads"] = double(stage.lastFrame().quads.size());
}
BENCHMARK(BM_Particles)->Unit(benchmark::kMillisecond);

}  // namespace
