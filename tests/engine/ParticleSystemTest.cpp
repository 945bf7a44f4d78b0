/*
 * Runs plist-described particle systems against a null render device and checks emission,
 * lifetime, drawing, limits and the handling of bad files. The fixture writes a plist into a
 * scratch folder, loads a system from it and usually adds it to the scene. Frames then advance the
 * system, and the tests read its particle count or the quads and draws the device recorded. A
 * fixed random seed makes the angle and speed variances repeat from run to run. The last test goes
 * straight to the config parser, with no scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/effects/ParticleConfig.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::ParticleSystem;

// A 1 s system at 10 a second, each particle living 0.5 s.
std::string burstPlist(const char* extra = "") {
  // The extra text lands just before the closing dict tag, so it must be whole key and value pairs
  // of the top-level dictionary.
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>format</key><string>particles</string>
  <key>version</key><integer>1</integer>
  <key>texture</key><string>spark.png</string>
  <key>totalParticles</key><integer>50</integer>
  <key>duration</key><real>1</real>
  <key>emissionRate</key><real>10</real>
  <key>life</key><real>0.5</real>
  <key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
  <key>speed</key><real>40</real><key>speedVariance</key><real>10</real>
  <key>gravity</key><array><real>0</real><real>-20</real></array>
  <key>startSize</key><real>8</real><key>endSize</key><real>2</real>
  <key>startColor</key><array><real>1</real><real>0.8</real><real>0.2</real><real>1</real></array>
  <key>endColor</key><array><real>1</real><real>0.2</real><real>0</real><real>0</real></array>
  <key>blendAdditive</key><true/>
)") + extra +
         "</dict></plist>\n";
}

class ParticleSystemTest : public enginetest::NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    engine::engineRandom().setSeed(7);
    // Put in the same folder as the plist, since the plist names the texture without a folder.
    picture("fx/spark.png", 8, 8);
  }
  ParticleSystem* make(const std::string& text, bool addToScene = true) {
    // Each call overwrites the same plist path, so a test can load one variant after another.
    testsupport::writeFileBytes(scratch.file("fx/burst.plist"), text);
    ParticleSystem* p = ParticleSystem::create("fx/burst.plist");
    if (addToScene) scene->addChild(p);
    return p;
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDurationAndEachParticleLivesItsLife) {
  ParticleSystem* p = make(burstPlist());
  EXPECT_TRUE(p->isBlendAdditive());
  EXPECT_EQ(p->getTexture()->getPath(), "fx/spark.png");  // beside the file
  // At 60 frames a second: particle k (1 to 10) is born in frame 6 k and
  // gone 30 frames later.
  for (int frame = 1; frame <= 100; ++frame) {
    // With k = 1 the particle counts in frames 6 to 35; with k = 10, in frames 60 to 89. From
    // frame 90 the system is empty, so the last frames of the loop also prove that nothing is
    // emitted after the duration.
    frames(1);
    int expected = 0;
    for (int k = 1; k <= 10; ++k) expected += frame >= 6 * k && frame < 6 * k + 30 ? 1 : 0;
    ASSERT_EQ(p->getParticleCount(), expected) << "frame " << frame;
  }
  EXPECT_FALSE(p->isActive());
  EXPECT_TRUE(p->isFinished());
  EXPECT_EQ(p->getParent(), scene);  // auto-remove is off
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleInOneBatch) {
  ParticleSystem* p = make(burstPlist());
  // At frame 40 the particles born in frames 12, 18, 24, 30 and 36 are alive, so five quads are
  // expected, in a single draw.
  frames(40);
  ASSERT_EQ(device.lastFrame().quads.size(), size_t(p->getParticleCount()));
  ASSERT_EQ(device.lastFrame().draws.size(), 1u);
  EXPECT_EQ(device.lastFrame().draws[0].blend, engine::BlendMode::Additive);
  EXPECT_EQ(device.lastFrame().quads[0].className, "ParticleSystem");
}

TEST_F(ParticleSystemTest, AnEndlessSystemNeverHoldsMoreThanItsTotal) {
  ParticleSystem* p = make(burstPlist());
  // A duration of -1 means no end. At 100 a second the pool of 5 fills within a few frames, and
  // the 200 frames outlast the 2 s life, so refilling after deaths is covered too.
  p->setDuration(-1);
  p->setTotalParticles(5);
  p->setEmissionRate(100);
  p->setLife(2);
  for (int i = 0; i < 200; ++i) {
    frames(1);
    ASSERT_LE(p->getParticleCount(), 5);
  }
  EXPECT_EQ(p->getParticleCount(), 5);
  EXPECT_TRUE(p->isActive());
  // Lowering the total below the living count drops the surplus at once, without a frame in
  // between; a negative total becomes 0.
  p->setTotalParticles(2);
  EXPECT_EQ(p->getParticleCount(), 2);
  p->setTotalParticles(-3);
  EXPECT_EQ(p->getTotalParticles(), 0);
}

TEST_F(ParticleSystemTest, WithAutoRemoveItLeavesItsParentAfterItsLastParticle) {
  ParticleSystem* p = make(burstPlist());
  // Without this reference, leaving the parent would destroy the system before the test could look
  // at it.
  p->retain();
  p->setAutoRemoveOnFinish(true);
  // The last particle is born in frame 60 and gone in frame 90. The system is still attached then;
  // the 15 further frames leave room for the removal to happen.
  frames(90);
  EXPECT_EQ(p->getParent(), scene);
  frames(15);
  EXPECT_EQ(p->getParent(), nullptr);
  p->release();
}

TEST_F(ParticleSystemTest, StopAndResetSystem) {
  ParticleSystem* p = make(burstPlist());
  frames(20);
  // Three particles are alive here, born in frames 6, 12 and 18. A running system would add a
  // fourth in frame 24, within the five frames below, so the count must not rise.
  p->stopSystem();
  int living = p->getParticleCount();
  frames(5);
  EXPECT_LE(p->getParticleCount(), living);
  p->resetSystem();
  EXPECT_TRUE(p->isActive());
  EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyAreWhenTheEmitterMovesGroupedOnesFollow) {
  for (const char* type : {"free", "grouped"}) {
    SCOPED_TRACE(type);
    std::string extra = std::string("<key>positionType</key><string>") + type + "</string>";
    ParticleSystem* p = make(burstPlist(extra.c_str()));
    p->setPosition(100, 100);
    // Eight frames give exactly one particle: the first is born in frame 6, the second not before
    // frame 12.
    frames(8);
    // A frame of zero length draws without letting time pass. Both captures show the particle at
    // the same age, so a difference in bounds comes from moving the emitter alone.
    frames(1, 0);
    ASSERT_EQ(device.lastFrame().quads.size(), 1u);
    engine::Rect before = device.lastFrame().quads[0].bounds;
    p->setPosition(200, 100);
    frames(1, 0);
    engine::Rect after = device.lastFrame().quads[0].bounds;
    EXPECT_FLOAT_EQ(after.getMinX() - before.getMinX(), std::string(type) == "free" ? 0.0f : 100.0f);
    // Taken out so that the next type's frame holds its own single quad and nothing else.
    p->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, BadFilesGiveAnInertSystemOrDefaults) {
  {
    enginetest::LogCapture log;
    ParticleSystem* p = ParticleSystem::create("fx/none.plist");
    // A missing file still gives an object, so callers need no null check here; the failure shows
    // as one log line and the inert state.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("fx/none.plist"), 1u);
    scene->addChild(p);
    // Setters do not wake an inert system. The rate is stored and can be read back, yet 120 frames
    // emit nothing, and the system does not report itself finished either.
    p->setDuration(-1);
    p->setEmissionRate(50);
    frames(120);
    EXPECT_TRUE(p->isInert());
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_FALSE(p->isFinished());
    EXPECT_EQ(p->getEmissionRate(), 50);
  }
  {
    enginetest::LogCapture log;
    testsupport::writeFileBytes(scratch.file("fx/plain.plist"), R"(<plist><dict>
      <key>format</key><string>particles</string>
      <key>totalParticles</key><integer>-4</integer>
      <key>life</key><string>long</string></dict></plist>)");
    ParticleSystem* p = ParticleSystem::create("fx/plain.plist");
    // The dictionary has no texture key, so the shared placeholder stands in. Each bad value falls
    // back on its own: the negative total to 0, the unreadable life to 1.
    EXPECT_EQ(p->getTexture(), engine::TextureCache::getInstance()->getPlaceholderTexture());
    EXPECT_EQ(p->getTotalParticles(), 0);
    EXPECT_EQ(p->getLife(), 1);
    EXPECT_EQ(log.count("key 'totalParticles' is negative (-4); using 0"), 1u);
    EXPECT_EQ(log.count("key 'life' has a bad value"), 1u);
    EXPECT_EQ(log.count("names no picture"), 1u);
  }
}

// The pool is reserved whole: a count from the file is bounded first.
TEST(ParticleConfigTest, TotalParticlesAreBounded) {
  // The logged field is a fragment of the expected message; null means the value must pass without
  // a message about the key.
  struct Case {
    const char* value;
    int total;
    const char* logged;
  };
  // The bound is inclusive: 10000 passes silently. 1e30 does not fit an int, so it has to be
  // compared with the limit before it is narrowed.
  for (const Case& c : {Case{"<integer>-4</integer>", 0, "is negative (-4); using 0"},
                        Case{"<integer>2000000000</integer>", 10000, "is 2e+09, beyond the 10000"},
                        Case{"<real>1e30</real>", 10000, "beyond the 10000 a system holds; using 10000"},
                        Case{"<integer>10000</integer>", 10000, nullptr}}) {
    enginetest::LogCapture log;
    engine::ParticleConfig config;
    ASSERT_TRUE(engine::ParticleConfig::parse(
        std::string("<plist><dict><key>format</key><string>particles</string><key>totalParticles</key>") +
            c.value + "</dict></plist>",
        "fx/count.plist", config));
    EXPECT_EQ(config.totalParticles, c.total) << c.value;
    if (c.logged) {
      EXPECT_EQ(log.count(c.logged), 1u) << c.value;
    } else {
      EXPECT_EQ(log.count("totalParticles"), 0u) << c.value;
    }
  }
}

}  // namespace
