/*
 * Drives the audio player over a backend that makes no sound and records the calls it receives, so
 * that each test can compare the exact sequence. The fixture puts real files on disk, since the
 * player looks at a sound's bytes before the backend hears of it. The tests cover loading on
 * demand, handle numbering, the life of music data, bad files and volume limits. A separate table
 * checks the byte-based format detection by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioCall;
using engine::AudioFormat;
using engine::AudioPlayer;
using engine::NullAudioBackend;
using namespace std::string_literals;

// Builds an expected record; fields not passed here keep their defaults, so a call that should
// carry a volume or a release flag needs more than this helper.
AudioCall call(const char* operation, const char* file = "", bool loop = false, std::uint32_t handle = 0) {
  return {operation, file, loop, handle};
}

// Sets the release flag by name, because it tells apart two stops of the same track that have
// otherwise equal records.
AudioCall stopMusic(const char* file, bool releaseData) {
  AudioCall c{"stopBackgroundMusic", file};
  c.releaseData = releaseData;
  return c;
}

// A player over a recording null backend, with a few sounds on disk.
class NullAudioTest : public audiotest::SoundFiles {
 protected:
  void SetUp() override {
    SoundFiles::SetUp();
    const std::string tone = audiotest::toneWav(1000);
    // All four files hold the same WAV bytes, even those named .mp3, and still have to play.
    for (const char* name : {"sfx/click.wav", "sfx/coin.wav", "music/map.mp3", "music/level.mp3"}) {
      write(name, tone);
    }
    auto backend = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before the move, while the local still owns the backend. From then
    // on the player owns it, and this pointer is valid only as long as the player lives.
    m_record = backend.get();
    m_player = std::make_unique<AudioPlayer>(std::move(backend));
  }
  void TearDown() override {
    // The player goes before the base class destroys the shared file utilities, the reverse of the
    // order in which they were set up. m_record dangles from here on.
    m_player.reset();
    SoundFiles::TearDown();
  }

  const std::vector<AudioCall>& calls() const { return m_record->calls(); }

  NullAudioBackend* m_record = nullptr;
  std::unique_ptr<AudioPlayer> m_player;
};

// Follows effects and music through one session and compares the whole record, so a surplus,
// absent or reordered backend call fails the test.
TEST_F(NullAudioTest, AShortScriptRecordsEveryCallInOrder) {
  AudioPlayer& p = *m_player;
  p.preloadEffect("sfx/click.wav");
  // The sound is already loaded, so this play adds only a playEffect record, while the coin below
  // brings its own preload with it.
  const std::uint32_t looping = p.playEffect("sfx/click.wav", true);
  const std::uint32_t once = p.playEffect("sfx/coin.wav", false);
  p.stopEffect(looping);
  p.pauseAllEffects();
  p.resumeAllEffects();
  p.playBackgroundMusic("music/map.mp3", true);
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  // Only one track is held at a time: switching stops the map track and releases its data before
  // the new track is loaded, though the script never asks for that stop.
  p.playBackgroundMusic("music/level.mp3", false);
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  p.stopBackgroundMusic(true);

  // Numbering starts at 1, which leaves 0 free to mean that nothing plays.
  EXPECT_EQ(looping, 1u);
  EXPECT_EQ(once, 2u);
  EXPECT_FALSE(p.isEffectPlaying(looping));
  EXPECT_TRUE(p.isEffectPlaying(once)) << "no time passes on the null backend";
  EXPECT_FALSE(p.isBackgroundMusicPlaying());
  const std::vector<AudioCall> expected = {
      call("preloadEffect", "sfx/click.wav"),
      call("playEffect", "sfx/click.wav", true, 1),
      call("preloadEffect", "sfx/coin.wav"),  // loaded at its first play
      call("playEffect", "sfx/coin.wav", false, 2),
      call("stopEffect", "sfx/click.wav", false, 1),
      call("pauseAllEffects"),
      call("resumeAllEffects"),
      call("loadBackgroundMusic", "music/map.mp3"),
      call("playBackgroundMusic", "music/map.mp3", true),
      stopMusic("music/map.mp3", true),
      call("loadBackgroundMusic", "music/level.mp3"),
      call("playBackgroundMusic", "music/level.mp3", false),
      stopMusic("music/level.mp3", true),
  };
  EXPECT_EQ(calls(), expected);
}

// Runs a handle through each way of ending: an explicit stop, an unload and a full shutdown. The
// counter survives all three, so a handle kept from an earlier play cannot match a later one.
TEST_F(NullAudioTest, HandlesAreNeverReusedAndStaleOnesAreIgnored) {
  AudioPlayer& p = *m_player;
  const std::uint32_t first = p.playEffect("sfx/click.wav", true);
  p.stopEffect(first);
  // This repeated stop still shows up in the record with handle 1, whereas the stop of 0 below
  // leaves no trace.
  p.stopEffect(first);  // stale
  p.stopEffect(0);      // "nothing plays" is never sent on
  const std::uint32_t second = p.playEffect("sfx/click.wav", true);
  // The unload alone ends the looping play; no stopEffect is recorded for handle 2.
  p.unloadEffect("sfx/click.wav");
  EXPECT_FALSE(p.isEffectPlaying(second)) << "unloading stops the file's plays";
  const std::uint32_t third = p.playEffect("sfx/coin.wav");
  // Shutting down ends the current play but leaves the player usable, and the next handle is 4
  // rather than 1 again.
  p.end();
  EXPECT_FALSE(p.isEffectPlaying(third));
  const std::uint32_t fourth = p.playEffect("sfx/click.wav");

  EXPECT_EQ(std::vector<std::uint32_t>({first, second, third, fourth}),
            std::vector<std::uint32_t>({1, 2, 3, 4}));
  const std::vector<AudioCall> expected = {
      call("preloadEffect", "sfx/click.wav"),
      call("playEffect", "sfx/click.wav", true, 1),
      call("stopEffect", "sfx/click.wav", false, 1),
      call("stopEffect", "", false, 1),
      call("playEffect", "sfx/click.wav", true, 2),
      call("unloadEffect", "sfx/click.wav"),
      call("preloadEffect", "sfx/coin.wav"),
      call("playEffect", "sfx/coin.wav", false, 3),
      call("end"),
      call("preloadEffect", "sfx/click.wav"),  // end freed every sound
      call("playEffect", "sfx/click.wav", false, 4),
  };
  EXPECT_EQ(calls(), expected);
}

// Shows the release flag through its effect on the next play: after a stop with false the record
// has no second load, and after a stop with true it has one.
TEST_F(NullAudioTest, AStoppedTrackKeepsItsDataUnlessReleased) {
  AudioPlayer& p = *m_player;
  p.playBackgroundMusic("music/map.mp3", true);
  p.stopBackgroundMusic(false);
  p.playBackgroundMusic("music/map.mp3", true);  // from the data held
  // A paused track counts as not playing but stays loaded, so resuming needs neither a load nor a
  // new play call.
  p.pauseBackgroundMusic();
  EXPECT_FALSE(p.isBackgroundMusicPlaying());
  p.resumeBackgroundMusic();
  EXPECT_TRUE(p.isBackgroundMusicPlaying());
  p.stopBackgroundMusic(true);
  p.playBackgroundMusic("music/map.mp3", false);  // read again

  const std::vector<AudioCall> expected = {
      call("loadBackgroundMusic", "music/map.mp3"),
      call("playBackgroundMusic", "music/map.mp3", true),
      stopMusic("music/map.mp3", false),
      call("playBackgroundMusic", "music/map.mp3", true),
      call("pauseBackgroundMusic", "music/map.mp3"),
      call("resumeBackgroundMusic", "music/map.mp3"),
      stopMusic("music/map.mp3", true),
      call("loadBackgroundMusic", "music/map.mp3"),
      call("playBackgroundMusic", "music/map.mp3", false),
  };
  EXPECT_EQ(calls(), expected);
}

// Missing and undecodable sounds: one log line for the path, every play 0,
// and nothing reaches the backend. The bytes decide, not the name.
TEST_F(NullAudioTest, ABadSoundLogsOncePerPathAndPlaysNothing) {
  write("sfx/text.wav", "not a sound at all");
  write("sfx/empty.wav", "");
  // This passes a check for the RIFF tag alone; only bytes 8 to 11, which are " no " instead of
  // "WAVE", give it away.
  write("music/words.mp3", "RIFF but no wave");
  struct Case {
    const char* file;
    bool music;
  };
  const Case cases[] = {
      {"sfx/none.wav", false},  {"sfx/text.wav", false},   {"sfx/empty.wav", false},
      {"music/none.mp3", true}, {"music/words.mp3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new capture for each path, so the counts below cover this path's attempts alone.
    enginetest::LogCapture log(engine::LogLevel::Info);
    // The record grows over the whole test, so it is emptied before the check that nothing
    // arrived.
    m_record->clearCalls();
    if (c.music) {
      m_player->playBackgroundMusic(c.file, true);
      m_player->playBackgroundMusic(c.file, true);
      EXPECT_FALSE(m_player->isBackgroundMusicPlaying());
    } else {
      m_player->preloadEffect(c.file);
      EXPECT_EQ(m_player->playEffect(c.file, true), 0u);
      EXPECT_EQ(m_player->playEffect(c.file, false), 0u);
    }
    // One line has to cover all the attempts, three for an effect and two for music. Together with
    // the total below, this shows that the only line logged names the path.
    EXPECT_EQ(log.count(c.file), 1u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(calls().empty());
  }
  // The next good play still gets the first handle.
  EXPECT_EQ(m_player->playEffect("sfx/click.wav"), 1u);
}

TEST_F(NullAudioTest, VolumesAreClampedToTheUnitRange) {
  // NaN needs a case of its own: every ordered comparison with it is false, so a plain min and max
  // clamp may let it through. Here it must become 0.
  const float cases[][2] = {{0.4f, 0.4f}, {1.5f, 1}, {-0.2f, 0}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    m_record->clearCalls();
    m_player->setEffectsVolume(c[0]);
    m_player->setBackgroundMusicVolume(c[0]);
    EXPECT_EQ(m_player->getEffectsVolume(), c[1]) << c[0];
    EXPECT_EQ(m_player->getBackgroundMusicVolume(), c[1]) << c[0];
    // A fatal check, because the next lines index both records; the effects volume comes first, as
    // it was set first.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].volume, c[1]);
    EXPECT_EQ(calls()[1].volume, c[1]);
  }
}

TEST(AudioFormatTest, TheFormatComesFromTheLeadingBytes) {
  struct Case {
    std::string bytes;
    AudioFormat format;
  };
  // The s suffix keeps the zero bytes. Without it the string would end after its first byte, and
  // "WAVE" would start at offset 5 instead of 8.
  const std::string riffSize = "\x24\x00\x00\x00"s;
  // The rejected MPEG headers each differ from the valid FF FB 90 64 in one respect: EB changes
  // the version bits, F0 sets the bitrate index to 15, 9C sets both sample rate bits, and the last
  // one lacks its fourth byte.
  const Case cases[] = {
      {"RIFF" + riffSize + "WAVEfmt ", AudioFormat::Wav},
      {"RIFF" + riffSize + "AVI LIST", AudioFormat::Unknown},
      {"FORM" + riffSize + "AIFFCOMM", AudioFormat::Aiff},
      {"OggS\x00\x02"s, AudioFormat::Ogg},
      {"fLaC\x00\x00\x00\x22"s, AudioFormat::Flac},
      {"ID3\x04\x00"s, AudioFormat::Mp3},
      {"\xFF\xFB\x90\x64", AudioFormat::Mp3},      // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
      {"\xFF\xF3\x84\xC4", AudioFormat::Mp3},      // MPEG-2 layer III
      {"\xFF\xEB\x90\x64", AudioFormat::Unknown},  // reserved version
      {"\xFF\xFB\xF0\x64", AudioFormat::Unknown},  // bad bitrate index
      {"\xFF\xFB\x9C\x64", AudioFormat::Unknown},  // reserved sample rate
      {"\xFF\xFB\x90", AudioFormat::Unknown},      // cut short
      {"RIFF" + riffSize + "WAV", AudioFormat::Unknown},
      {"", AudioFormat::Unknown},
      {"<html>", AudioFormat::Unknown},
  };
  for (const Case& c : cases) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(engine::detectAudioFormat(bytes, c.bytes.size()), c.format)
        << "bytes of size " << c.bytes.size() << " starting \"" << c.bytes.substr(0, 4) << "\"";
  }
  // A null pointer must give Unknown even when the size claims ten bytes, so it has to be caught
  // before any read.
  EXPECT_EQ(engine::detectAudioFormat(nullptr, 10), AudioFormat::Unknown);
}

}  // namespace
