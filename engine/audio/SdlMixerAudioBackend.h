#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer: 44.1 kHz stereo, 32 effect channels, one music
// track. Effects are decoded whole when preloaded; the music track is decoded
// as it plays, from its bytes kept here for as long as it is loaded.
//
// Each channel holds the latest play started on it. An effect that ends by
// itself frees its channel; when every channel is busy a new effect takes the
// channel of the oldest effect that does not loop, and looping effects are
// never taken. SDL_mixer reports ends on its audio thread; that report only
// counts, under a lock, the plays finished per channel, and the game thread
// compares the count with the plays it started there.
//
// One instance at a time: SDL_mixer's state is global.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int s_frequency = 44100;
  static constexpr int s_outputChannels = 2;
  static constexpr int s_effectChannels = 32;

  // Opens the audio device; null, with the reason in `error`, when it cannot.
  static std::unique_ptr<SdlMixerAudioBackend> open(std::string* error);

  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  const char* name() const override { return "SDL2_mixer"; }

  bool preloadEffect(const std::string& file, const std::vector<unsigned char>& bytes) override;
  void unloadEffect(const std::string& file) override;
  bool playEffect(const std::string& file, bool loop, std::uint32_t handle) override;
  void stopEffect(std::uint32_t handle) override;
  bool isEffectPlaying(std::uint32_t handle) const override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  bool loadBackgroundMusic(const std::string& file, std::vector<unsigned char> bytes) override;
  bool playBackgroundMusic(bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;

  void end() override;

 private:
  struct Channel {
    std::uint64_t started = 0;  // plays begun on this channel
    std::uint32_t handle = 0;   // the latest play's
    bool loop = false;
    std::uint64_t order = 0;  // start order of the latest play, for the oldest
    Mix_Chunk* chunk = nullptr;
  };
  using FinishedCounts = std::array<std::uint64_t, s_effectChannels>;

  SdlMixerAudioBackend() = default;

  // A copy of the audio thread's counts, taken under its lock.
  static FinishedCounts finishedCounts();
  bool isBusy(int channel, const FinishedCounts& finished) const {
    return finished[channel] < m_channels[channel].started;
  }
  // A free channel, else the oldest busy one that does not loop, else -1.
  int channelForNewEffect(const FinishedCounts& finished) const;
  // The channel whose latest play is `handle` and still busy, or -1.
  int channelOf(std::uint32_t handle) const;
  void freeMusic();

  std::array<Channel, s_effectChannels> m_channels{};
  std::uint64_t m_playsStarted = 0;
  std::map<std::string, Mix_Chunk*> m_chunks;

  Mix_Music* m_music = nullptr;
  std::vector<unsigned char> m_musicBytes;  // read by m_music while it lives
};

}  // namespace engine
