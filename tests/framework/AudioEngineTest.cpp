/*
 * Drives AudioEngine over a backend that records calls, and compares the exact list that reaches
 * it. SetUp writes short tone files, loads two of them and clears the record, so a test sees only
 * the calls it causes itself. Effect handles count up from 1 in the order of playing. TearDown
 * destroys the engine first, because its destruction still unloads sounds through the player.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/io/FileUtils.h"
#include "framework/AudioEngine.h"
#include "tests/support/AudioSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::AudioEngine;
using engine::AudioCall;

// Handle 0 is what calls carry that do not concern one playing effect, such as a preload.
AudioCall call(const char* operation, const char* file = "", bool loop = false, std::uint32_t handle = 0) {
  return {operation, file, loop, handle};
}

// The engine's music stops also release the track's data, so an expected stop without this flag
// would not compare equal.
AudioCall stopMusic(const char* file) {
  AudioCall c{"stopBackgroundMusic", file};
  c.releaseData = true;
  return c;
}

// The audio engine over the shared player's recording backend, with ids 1 and
// 2 registered and a few more sounds on disk.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.wav", "b.wav", "c.wav", "map.mp3", "level.mp3"})
      ASSERT_TRUE(testsupport::writeFileBytes(dir.file(name), testsupport::toneWav(20)));
    engine::FileUtils::getInstance()->setSearchPath(dir.path());
    audio = AudioEngine::create();
    audio->loadSound("a.wav", 1);
    audio->loadSound("b.wav", 2);
    record().clearCalls();
  }
  void TearDown() override {
    AudioEngine::destroy();
    engine::AudioPlayer::destroyInstance();
    engine::FileUtils::destroyInstance();
  }

  engine::NullAudioBackend& record() { return testsupport::sharedAudioRecord(); }
  const std::vector<AudioCall>& calls() { return record().calls(); }

  testsupport::ScratchDirectory dir;
  AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, PlayingNeedsTheSwitchAnIdAndAnInstance) {
  audio->setSFXEnabled(false);
  AudioEngine::playSound(1, true);
  audio->setSFXEnabled(true);
  // Drops the stopAllEffects that switching off recorded.
  record().clearCalls();
  // Nothing was remembered, so there is nothing to stop.
  audio->stopSound(1);
  // No sound was loaded under id 7.
  AudioEngine::playSound(7);
  EXPECT_TRUE(calls().empty());

  // playSound() is static and can be called without an instance; it must then do nothing.
  AudioEngine::destroy();
  record().clearCalls();
  AudioEngine::playSound(1);
  EXPECT_TRUE(calls().empty());
}

TEST_F(AudioEngineTest, StopSoundStopsTheHandlesOfItsIdOnly) {
  // The list below has no preload for this, because a.wav was already loaded under id 1.
  audio->loadSound("a.wav", 3);  // the same file under another id
  AudioEngine::playSound(1, true);
  AudioEngine::playSound(1, true);
  AudioEngine::playSound(2, true);
  AudioEngine::playSound(3, true);
  audio->stopSound(1);
  // The first stop forgot the handles, so the second adds no calls.
  audio->stopSound(1);
  const std::vector<AudioCall> expected = {
      call("playEffect", "a.wav", true, 1),  call("playEffect", "a.wav", true, 2),
      call("playEffect", "b.wav", true, 3),  call("playEffect", "a.wav", true, 4),
      call("stopEffect", "a.wav", false, 1), call("stopEffect", "a.wav", false, 2),
  };
  EXPECT_EQ(calls(), expected);
  engine::AudioPlayer* player = engine::AudioPlayer::getInstance();
  EXPECT_TRUE(player->isEffectPlaying(3));
  // Handle 4 plays the same file as the stopped ones, which shows that stopping goes by handle and
  // not by file.
  EXPECT_TRUE(player->isEffectPlaying(4));
}

TEST_F(AudioEngineTest, ASecondFileUnderAnIdIsPreloadedButNotRegistered) {
  audio->loadSound("c.wav", 1);
  AudioEngine::playSound(1);
  EXPECT_EQ(calls(),
            (std::vector<AudioCall>{call("preloadEffect", "c.wav"), call("playEffect", "a.wav", false, 1)}));
  // Still two ids: id 1 keeps a.wav, though c.wav was preloaded.
  EXPECT_EQ(audio->soundCount(), 2u);
}

TEST_F(AudioEngineTest, TheSwitchesStopWhatPlays) {
  // Starting music first stops whatever plays. Nothing does yet, so that stop carries an empty
  // file name.
  audio->playMusic("map.mp3", true);
  audio->setBGMEnabled(false);
  EXPECT_EQ(calls(),
            (std::vector<AudioCall>{stopMusic(""), call("loadBackgroundMusic", "map.mp3"),
                                    call("playBackgroundMusic", "map.mp3", true), stopMusic("map.mp3")}));
  // Music off still ends a track that plays, here one started past the engine.
  engine::AudioPlayer* player = engine::AudioPlayer::getInstance();
  player->playBackgroundMusic("map.mp3", true);
  record().clearCalls();
  // With music off this stops the running track and does not load level.mp3.
  audio->playMusic("level.mp3", true);
  audio->setBGMEnabled(true);  // starts nothing
  EXPECT_EQ(calls(), std::vector<AudioCall>{stopMusic("map.mp3")});
  EXPECT_FALSE(player->isBackgroundMusicPlaying());

  AudioEngine::playSound(1, true);
  AudioEngine::playSound(2);
  record().clearCalls();
  // Switching off stops all effects with one call and forgets their handles, so the stopSound()
  // calls after it reach no backend.
  audio->setSFXEnabled(false);
  audio->setSFXEnabled(true);
  audio->stopSound(1);
  audio->stopSound(2);
  EXPECT_EQ(calls(), std::vector<AudioCall>{call("stopAllEffects")});
}

TEST_F(AudioEngineTest, DestructionUnloadsEveryFileAndEndsThePlayer) {
  audio->playMusic("map.mp3", false);
  record().clearCalls();
  AudioEngine::destroy();
  // The order matters: music and effects stop before their files are unloaded, and the player ends
  // last.
  EXPECT_EQ(calls(), (std::vector<AudioCall>{stopMusic("map.mp3"), call("stopAllEffects"),
                                             call("unloadEffect", "a.wav"), call("unloadEffect", "b.wav"),
                                             call("end")}));
  EXPECT_EQ(AudioEngine::getSingletonPtr(), nullptr);
}

}  // namespace
