/*
 * Draws an animated armature and a particle system together through the GLES device, then saves
 * the result as a picture. The fixture files are written before they are registered, both nodes
 * join the scene, and frames are run to a known pose before any pixel is read. The pixel checks
 * catch only gross failures; finer judgement is left to the viewer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Random.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/ArmatureFixture.h"

namespace {

class AnimationScreenshotTest : public enginetest::GlesDeviceTest {
 protected:
  // The manager is a singleton, so without this the registered fixture would carry over into later
  // tests in the process.
  void TearDown() override {
    engine::ArmatureDataManager::destroyInstance();
    GlesDeviceTest::TearDown();
  }
};

// For a person to look at: the fixture armature at frame 36 of "cycle" (the
// arm turned to 270 degrees), scaled 3, beside a burst of additive sparks.
TEST_F(AnimationScreenshotTest, SavesTheFixtureArmatureBesideAParticleBurst) {
  enginetest::writeArmatureFixture(scratch);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(enginetest::kFixtureDescription);
  engine::Armature* a = engine::Armature::create(enginetest::kFixtureArmature);
  a->setPosition(180, 170);
  a->setScale(3);
  scene->addChild(a);
  a->getAnimation()->play("cycle");

  // Seeded before the system is created, so the random spread of the sparks repeats from run to
  // run.
  engine::engineRandom().setSeed(3);
  engine::ParticleConfig config;
  config.totalParticles = 120;
  config.duration = -1;
  config.emissionRate = 200;
  config.life = 0.8f;
  config.lifeVariance = 0.2f;
  config.angleVariance = 180;
  config.speed = 90;
  config.speedVariance = 30;
  config.startSize = 14;
  config.endSize = 4;
  config.startColor = engine::Color4F(1, 0.8f, 0.2f, 1);
  config.endColor = engine::Color4F(1, 0.1f, 0, 0.2f);
  config.blendAdditive = true;
  enginetest::writePicture(scratch.file("spark.png"), 8, 8, engine::Color4B(255, 255, 255, 255));
  config.texture = "spark.png";
  engine::ParticleSystem* burst = engine::ParticleSystem::createWithConfig(config);
  burst->setPosition(420, 160);
  scene->addChild(burst);

  frames(36);
  ASSERT_EQ(a->getAnimation()->getCurrentFrameIndex(), 36);
  // The body (red) at the armature's origin; the sparks lighten the area around the burst.
  engine::Color4B body = pixelAt(180, 170);
  EXPECT_GT(body.r, 180);
  EXPECT_LT(body.g, 80);
  engine::Color4B center = pixelAt(420, 160);
  EXPECT_GT(int(center.r) + center.g, 200);

  // With the variable unset the picture lands in the working directory.
  const char* dir = std::getenv("GH_TEST_OUTPUT_DIR");
  std::string path = std::string(dir ? dir : ".") + "/engine-animation.png";
  EXPECT_TRUE(engine::saveScreenshot(path)) << path;
}

}  // namespace
