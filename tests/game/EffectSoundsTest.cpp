/*
 * Checks which sound files two overlays start, and on which frame. Tones are loaded under the ids
 * 0, 50 and 524 before the scene starts, and the recorded calls are then wiped so that a test sees
 * its own plays. Each test adds an overlay to the scene, triggers it, and steps frames of 1/60 s
 * while comparing the play list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/ArmatureDataManager.h"
#include "engine/scene/Scene.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/ObjBoardFlyEffect.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"

namespace {

using Files = std::vector<std::string>;

// The audio engine over the recording backend with one tone file per id the
// overlays play, and a director; the armatures are the engine's placeholders.
class EffectSoundsTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    writeSounds({"sounds/s0.wav", "sounds/s50.wav", "sounds/s524.wav", "sounds/GameStart321.wav"});
    Corvale::AudioEngine* audio = Corvale::AudioEngine::create();
    audio->loadSound("sounds/s0.wav", 0);
    audio->loadSound("sounds/s50.wav", 50);
    audio->loadSound("sounds/s524.wav", 524);
    record();
    scene = driver.start();
    testsupport::sharedAudioRecord().clearCalls();
  }
  void TearDown() override {
    scene->removeAllChildrenWithCleanup(true);
    engine::ArmatureDataManager::destroyInstance();
    RecordFixture::TearDown();
  }
  void frames(int n) { driver.frames(n); }

  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
};

TEST_F(EffectSoundsTest, TheObjectiveBoardPlaysOnceWithItsCardAndThenItsBoard) {
  auto* board = Corvale::ObjBoardFlyEffect::create(engine::Point(), "Apple", 0);
  scene->addChild(board);
  board->playAnimation();
  // The repeated call must add nothing: the list below still holds one file.
  board->playAnimation();
  EXPECT_EQ(playedFiles(), Files{"sounds/s50.wav"});
  frames(23);  // 0.38 s
  EXPECT_EQ(playedFiles(), Files{"sounds/s50.wav"});
  // 26 frames, or 0.43 s, have now run, so the second sound falls between 0.38 s and 0.43 s.
  frames(3);
  EXPECT_EQ(playedFiles(), (Files{"sounds/s50.wav", "sounds/s524.wav"}));
}

TEST_F(EffectSoundsTest, TheCountBeepsThreeTimesAfterTheTouchSound) {
  auto* layer = Corvale::GameLoadingLayer::create(0, 1);
  scene->addChild(layer);
  layer->endLoading(false);
  // Drops whatever loading played, so that the list starts with the tap.
  testsupport::sharedAudioRecord().clearCalls();
  driver.tap(engine::Point(100, 100));
  EXPECT_EQ(playedFiles(), (Files{"sounds/s0.wav", "sounds/GameStart321.wav"}));
  frames(42);  // 0.7 s
  EXPECT_EQ(playedFiles().size(), 3u);
  // 82 frames, about 1.37 s: the touch sound and three beeps make four.
  frames(40);
  EXPECT_EQ(playedFiles().size(), 4u);
  // Two seconds into the count, the board's sound.
  frames(45);
  EXPECT_EQ(playedFiles().back(), "sounds/s524.wav");
}

}  // namespace
