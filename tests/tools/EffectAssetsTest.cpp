/*
 * Turns a small manifest text into armature, sheet and particle files in a scratch directory, then
 * loads them through the engine and checks what it plays and draws. The fixture generates the
 * files before each of its tests and drops the engine's caches afterwards, so the tests share the
 * manifest text but no loaded data. The two EffectManifest tests skip the fixture: they feed
 * faulty text to the parser or the generator and check the refusal and its log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/assetlib/Generator.h"
#include "tools/assetlib/Manifest.h"

namespace {

// Order matters here: bone and movement lines belong to the armature above them, frame lines to
// the sheet above, and parent= must name a bone already listed. The tests repeat these numbers, so
// a change here needs one there: event=20:shown comes back as board@20:shown, and rate=20 with
// life=2 as 40 particles.
constexpr const char* kManifest =
    "armature animation/Ani_Demo.ExportJson demoBoard\n"
    "bone board 120x60 panel\n"
    "bone 1 20x20 icon parent=board at=-40,10 z=1\n"
    "bone star 16x16 effect parent=board at=40,0 z=2 blend=additive pictures=3\n"
    "movement Action0 60 motion=pulse bones=board event=20:shown\n"
    "movement Spin 72 loop=yes motion=turn bones=1\n"
    "movement Twinkle 30 loop=yes motion=flip bones=star\n"
    "particles ParEffect/snowPar.plist ParEffect/snow.png rate=20 life=2 size=12,4 "
    "color=ffffffff,ffffff00 duration=-1 gravity=0,-10\n"
    "particles ParEffect/burst.plist ParEffect/snow.png rate=50 life=0.5 duration=1 additive=yes\n"
    // A portrait cut into frames, and an armature whose bone shows one of them.
    "image UI/p8/big4.png 200x240 picture\n"
    "sheet UI/p8/big4.plist UI/p8/big4.png over=yes\n"
    "frame big4_head.png 100x90 picture at=50,10\n"
    "armature animation/Boss.ExportJson boss\n"
    "bone body 40x40 panel\n"
    "bone head 100x90 picture parent=body at=0,50 z=1 display=UI/p8/big4.plist:big4_head.png\n"
    "movement idle 30 loop=yes\n";

// Puts movement and frame events into one list, so a test can check their order relative to each
// other.
struct Events : engine::SignalReceiver {
  std::vector<std::string> seen;
  void onMovement(engine::Armature*, engine::MovementEventType kind, const std::string& name) {
    seen.push_back(std::to_string(int(kind)) + ":" + name);
  }
  void onFrame(engine::Bone* bone, const std::string& name, int key, int) {
    seen.push_back(bone->getName() + "@" + std::to_string(key) + ":" + name);
  }
};

// The generated files, read back by the engine on the null device.
class EffectAssetsTest : public enginetest::EngineTest {
 protected:
  // The files have to exist before a test loads them; a failed ASSERT here makes gtest skip the
  // test body.
  void SetUp() override {
    assetlib::Manifest manifest;
    assetlib::parseManifest(kManifest, "effects.txt", manifest);
    // A bad manifest line is only logged and skipped, so without this check it would show up later
    // as a missing bone or file.
    ASSERT_EQ(manifest.badLines, 0);
    assetlib::GeneratorOptions options;
    options.outDir = out.path();
    options.indexPath = out.file("index.txt");
    assetlib::Generator generator(options);
    ASSERT_TRUE(generator.run(manifest));
    engine::FileUtils::getInstance()->setSearchPath(out.path());
    director()->getRenderer()->setDevice(&device);
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // These shared instances would otherwise carry armatures, frames and textures loaded from this
    // test's directory into the next test.
    engine::ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ShaderCache::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  testsupport::ScratchDirectory out;
  engine::NullRenderDevice device;
};

TEST_F(EffectAssetsTest, AGeneratedArmatureLoadsDrawsAndPlaysItsMovements) {
  enginetest::LogCapture log;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/Ani_Demo.png", "animation/Ani_Demo.plist", "animation/Ani_Demo.ExportJson");
  engine::Armature* a = engine::Armature::create("demoBoard");
  ASSERT_FALSE(a->isPlaceholder());
  EXPECT_EQ(a->getBoneCount(), 3u);
  EXPECT_EQ(a->getAnimation()->getMovementNames(), (std::vector<std::string>{"Action0", "Spin", "Twinkle"}));
  EXPECT_EQ(a->getContentSize(), engine::Size(120, 60));
  scene->addChild(a);
  Events events;
  a->getAnimation()->setMovementEventCallFunc(&events, &Events::onMovement);
  a->getAnimation()->setFrameEventCallFunc(&events, &Events::onFrame);
  a->getAnimation()->play("Action0");
  // Half of Action0's 60 frames: the event at frame 20 has fired and the pulse stands at its
  // middle.
  frames(30);
  EXPECT_NEAR(a->getBone("board")->getPose().scaleX, 1.2f, 1e-4);  // the pulse's top
  frames(30);
  a->getAnimation()->play("Twinkle");
  // Twelve of Twinkle's 30 frames is past the first third, so the second of star's three pictures
  // shows, index 1.
  frames(12);
  EXPECT_EQ(a->getBone("star")->getDisplayIndex(), 1);
  // Kind 0 is a movement's start and 1 its end; Twinkle has only started, so it has no 1 entry.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"0:Action0", "board@20:shown", "1:Action0", "0:Twinkle"}));
  EXPECT_EQ(device.lastFrame().drawnNames(), (std::vector<std::string>{"board", "1", "star"}));
  // The message after << is evaluated only when the check fails, so front() is not reached on an
  // empty log.
  EXPECT_TRUE(log.empty()) << log.lines().front().text;
}

TEST_F(EffectAssetsTest, ABoneShowsAFrameOfAnotherListCutFromAnImage) {
  enginetest::LogCapture log;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/Boss.ExportJson");
  engine::Armature* boss = engine::Armature::create("boss");
  ASSERT_FALSE(boss->isPlaceholder());
  // The test never loads UI/p8/big4.plist itself: the frame is known because the armature's
  // display= option named that list.
  engine::SpriteFrame* head = engine::SpriteFrameCache::getInstance()->findSpriteFrame("big4_head.png");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->getTexture()->getPath(), "UI/p8/big4.png");
  EXPECT_EQ(head->getRect(), engine::Rect(50, 10, 100, 90));
  // The bone draws no picture of its own: the armature's list holds the body alone.
  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->findSpriteFrame("boss_head.png"), nullptr);
  scene->addChild(boss);
  frames(1);
  EXPECT_EQ(device.lastFrame().drawnNames(), (std::vector<std::string>{"body", "head"}));
  EXPECT_TRUE(log.empty()) << log.lines().front().text;
}

// Both texts parse cleanly and fail only in the generator: the first has no image line for a.png,
// the second puts a 10 wide frame at x 15 of a 20 wide image, so it would end at 25.
TEST(EffectManifest, ASheetOverAMissingImageOrOutsideItFailsTheRun) {
  for (const char* text :
       {"sheet a.plist a.png over=yes\nframe f.png 10x10 icon at=0,0\n",
        "image a.png 20x20 icon\nsheet a.plist a.png over=yes\nframe f.png 10x10 icon at=15,0\n"}) {
    SCOPED_TRACE(text);
    assetlib::Manifest manifest;
    assetlib::parseManifest(text, "effects.txt", manifest);
    ASSERT_EQ(manifest.badLines, 0);
    testsupport::ScratchDirectory out;
    assetlib::GeneratorOptions options;
    options.outDir = out.path();
    options.indexPath = out.file("index.txt");
    enginetest::LogCapture log;
    EXPECT_FALSE(assetlib::Generator(options).run(manifest));
    EXPECT_EQ(log.count("sheet a.plist"), 1u);
  }
}

TEST_F(EffectAssetsTest, GeneratedParticleFilesShareTheirPictureAndRun) {
  enginetest::LogCapture log;
  engine::ParticleSystem* snow = engine::ParticleSystem::create("ParEffect/snowPar.plist");
  engine::ParticleSystem* burst = engine::ParticleSystem::create("ParEffect/burst.plist");
  ASSERT_FALSE(snow->isInert());
  // Both files name ParEffect/snow.png, and the engine must hand out the same texture object for
  // it.
  EXPECT_EQ(snow->getTexture(), burst->getTexture());
  EXPECT_EQ(snow->getTexture()->getPath(), "ParEffect/snow.png");
  EXPECT_EQ(snow->getDuration(), -1);
  EXPECT_EQ(snow->getTotalParticles(), 40);
  EXPECT_TRUE(burst->isBlendAdditive());
  scene->addChild(snow);
  scene->addChild(burst);
  frames(30);
  // Lower bounds, not exact counts; the burst's is higher because its rate is 50 against the
  // snow's 20.
  EXPECT_GT(snow->getParticleCount(), 5);
  EXPECT_GT(burst->getParticleCount(), 15);
  EXPECT_TRUE(log.empty()) << log.lines().front().text;
}

// Each text holds one faulty line, with any lines before it there only to give it a valid context.
// For example, event=12:x fails because its movement is 10 frames long.
TEST(EffectManifest, BadLinesAreRefusedWithTheirReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"bone a 10x10 icon\n", "bone outside an armature"},
      {"armature a.json a\n", "ends in .ExportJson"},
      {"armature a.ExportJson a\nbone b 10x10 icon parent=c\n", "parent= names no bone above: c"},
      {"armature a.ExportJson a\nmovement m 10\n", "movement before the armature's first bone"},
      {"armature a.ExportJson a\nbone b 10x10 icon\nmovement m 10 motion=wobble\n", "motion= must be"},
      {"armature a.ExportJson a\nbone b 10x10 icon\nmovement m 10 event=12:x\n", "event= takes frame:name"},
      {"particles p.plist p.png color=red\n", "bad colour red"},
      {"particles p.plist p.png duration=-0.5\n", "duration= takes seconds or -1"},
      {"sheet a.plist a.png\nframe f.png 10x10 icon at=0,0\n",
       "at= places the frames of a sheet over an image"},
      {"sheet a.plist a.png over=yes\nframe f.png 10x10 icon\n",
       "at= places the frames of a sheet over an image"},
      {"armature a.ExportJson a\nbone b 10x10 icon display=list.plist\n", "display= takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    enginetest::LogCapture log;
    assetlib::Manifest manifest;
    assetlib::parseManifest(c.text, "effects.txt", manifest);
    EXPECT_EQ(manifest.badLines, 1);
    EXPECT_EQ(log.count(c.reason), 1u);
  }
}

}  // namespace
