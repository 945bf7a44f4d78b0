/*
 * Runs the audio player over the real mixer backend, where sounds take time and channels are
 * limited. The fixture selects SDL's dummy driver, writes tones of different lengths and opens the
 * backend before each test. The tests then watch handles to see which effects hold a channel,
 * which ones give it up, and how music starts and ends. Since playback runs on the clock, a
 * natural end is polled for instead of being expected at a fixed moment. The last test stands
 * apart from the fixture and checks the fallback when no device opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/EnvironmentVariable.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioPlayer;
using engine::SdlMixerAudioBackend;

// The full-set tests fill exactly this many channels, and the one about the oldest effect needs at
// least three, since it reads handles[2].
constexpr int kChannels = SdlMixerAudioBackend::s_effectChannels;

// Polls until `done` holds, for at most `seconds`.
bool waitFor(const std::function<bool()>& done, double seconds = 10) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // limit of 0.
  while (!done()) {
    if (SDL_GetTicks64() > deadline) return false;
    SDL_Delay(5);
  }
  return true;
}

// A player over SDL2_mixer on SDL's dummy driver, which mixes in real time
// without a sound card.
class SdlMixerAudioTest : public audiotest::SoundFiles {
 protected:
  void SetUp() override {
    // Whatever the shell chose: a test run never reaches a real sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver is chosen above, before the backend opens, because SDL reads the variable when it
    // starts its audio.
    SoundFiles::SetUp();
    write("sfx/tone.wav", audiotest::toneWav(1000));
    write("sfx/blip.wav", audiotest::toneWav(100, 880));
    // Long enough that no effect of a full set of channels ends by itself
    // while the test starts the rest, even on a loaded machine.
    write("sfx/drone.wav", audiotest::toneWav(5000, 220));
    std::string error;
    std::unique_ptr<SdlMixerAudioBackend> backend = SdlMixerAudioBackend::open(&error);
    // If this fails, the test body is skipped but TearDown still runs, with m_player still null,
    // which reset accepts.
    ASSERT_TRUE(backend) << error;
    m_player = std::make_unique<AudioPlayer>(std::move(backend));
  }
  void TearDown() override {
    // Destroys the backend along with the player while the file utilities still exist.
    m_player.reset();
    SoundFiles::TearDown();
  }

  std::unique_ptr<AudioPlayer> m_player;
};

TEST_F(SdlMixerAudioTest, ALoopingEffectPlaysUntilStoppedAndAnEffectThatEndsFreesItsChannel) {
  AudioPlayer& p = *m_player;
  // Both plays use the same 100 ms tone, so looping is the only thing that can keep one alive
  // longer than the other.
  const std::uint32_t looping = p.playEffect("sfx/blip.wav", true);
  const std::uint32_t once = p.playEffect("sfx/blip.wav", false);
  ASSERT_NE(looping, 0u);
  ASSERT_NE(once, 0u);
  EXPECT_NE(looping, once);
  ASSERT_TRUE(waitFor([&] { return !p.isEffectPlaying(once); })) << "a 100 ms effect never ended";
  SDL_Delay(250);  // more than another full length of the tone
  EXPECT_TRUE(p.isEffectPlaying(looping));

  p.pauseAllEffects();
  // Longer than the tone itself, so an effect that was dropped rather than held by the pause would
  // be gone by now.
  SDL_Delay(150);
  EXPECT_TRUE(p.isEffectPlaying(looping)) << "a paused effect still holds its channel";
  p.resumeAllEffects();

  p.stopEffect(looping);
  // A stop must show at once; unlike a natural end, it is not polled for.
  EXPECT_FALSE(p.isEffectPlaying(looping));
  p.stopEffect(looping);  // stale: ignored
  p.stopEffect(once);

  // Every channel is free again: a full set of looping effects starts.
  for (int i = 0; i < kChannels; ++i) EXPECT_NE(p.playEffect("sfx/blip.wav", true), 0u) << i;
  p.stopAllEffects();
}

TEST_F(SdlMixerAudioTest, ANewEffectTakesTheChannelOfTheOldestEffectThatDoesNotLoop) {
  AudioPlayer& p = *m_player;
  std::vector<std::uint32_t> handles;
  // Handle 0 is the oldest of all, so a rule that looked only at age would take it first and fail
  // below.
  handles.push_back(p.playEffect("sfx/drone.wav", true));  // the oldest, but it loops
  for (int i = 1; i < kChannels; ++i) handles.push_back(p.playEffect("sfx/drone.wav", false));
  for (std::uint32_t h : handles) ASSERT_NE(h, 0u);

  const std::uint32_t extra = p.playEffect("sfx/tone.wav", false);
  ASSERT_NE(extra, 0u);
  EXPECT_TRUE(p.isEffectPlaying(extra));
  EXPECT_TRUE(p.isEffectPlaying(handles[0]));
  EXPECT_FALSE(p.isEffectPlaying(handles[1])) << "the oldest non-looping effect gives up its channel";
  for (int i = 2; i < kChannels; ++i) EXPECT_TRUE(p.isEffectPlaying(handles[i])) << i;

  // The next one takes the next oldest.
  const std::uint32_t another = p.playEffect("sfx/tone.wav", false);
  EXPECT_TRUE(p.isEffectPlaying(another));
  EXPECT_FALSE(p.isEffectPlaying(handles[2]));
  EXPECT_TRUE(p.isEffectPlaying(extra));
}

TEST_F(SdlMixerAudioTest, LoopingEffectsAreNeverTaken) {
  AudioPlayer& p = *m_player;
  std::vector<std::uint32_t> handles;
  for (int i = 0; i < kChannels; ++i) handles.push_back(p.playEffect("sfx/blip.wav", true));
  // With every channel looping there is nothing to take, so the play is refused with 0 instead of
  // cutting a loop short.
  EXPECT_EQ(p.playEffect("sfx/tone.wav", false), 0u);
  for (std::uint32_t h : handles) EXPECT_TRUE(p.isEffectPlaying(h)) << h;

  // Unloading stops every play of the file, which frees the channels for the tone that was refused
  // before.
  p.unloadEffect("sfx/blip.wav");
  for (std::uint32_t h : handles) EXPECT_FALSE(p.isEffectPlaying(h)) << h;
  EXPECT_NE(p.playEffect("sfx/tone.wav", false), 0u);
}

TEST_F(SdlMixerAudioTest, MusicIsRecognisedByItsBytesNotItsName) {
  // Both tracks are WAV data under .mp3 names, so trusting the extension would pick the wrong
  // decoder.
  write("music/theme.mp3", audiotest::toneWav(1000, 330));
  write("music/short.mp3", audiotest::toneWav(100, 550));
  AudioPlayer& p = *m_player;
  enginetest::LogCapture log(engine::LogLevel::Info);
  p.playBackgroundMusic("music/theme.mp3", true);
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  EXPECT_EQ(log.size(), 0u);
  p.pauseBackgroundMusic();
  EXPECT_FALSE(p.isBackgroundMusicPlaying());
  p.resumeBackgroundMusic();
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  p.setBackgroundMusicVolume(0.4f);

  // Replaces the looping theme while it plays. The new track lasts 100 ms and does not loop, so
  // the wait below can see it end.
  p.playBackgroundMusic("music/short.mp3", false);
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  EXPECT_TRUE(waitFor([&] { return !p.isBackgroundMusicPlaying(); })) << "a track that does not loop ends";

  p.playBackgroundMusic("music/theme.mp3", false);
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  p.stopBackgroundMusic(true);
  EXPECT_FALSE(p.isBackgroundMusicPlaying());
}

// An unknown driver name makes opening fail, and the factory must then answer with the null
// backend and one log line, not with a null pointer.
TEST(SdlMixerFallbackTest, WithoutAnAudioDeviceTheGameRunsSilent) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  std::unique_ptr<engine::AudioBackend> backend;
  {
    const testsupport::EnvironmentVariable driver("SDL_AUDIODRIVER");
    driver.set("no-such-driver");
    backend = AudioPlayer::makeBackend(engine::AudioBackendKind::SdlMixer);
  }
  ASSERT_TRUE(backend);
  EXPECT_STREQ(backend->name(), "null");
  // Counted before the play below, because a missing sound file logs a line of its own.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(log.count("cannot be opened"), 1u);

  AudioPlayer player(std::move(backend));
  EXPECT_EQ(player.playEffect("sfx/missing.wav"), 0u);
}

}  // namespace
