#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A volume brought into 0-1; NaN is silence.
inline float clampAudioVolume(float volume) { return volume > 0 ? (volume < 1 ? volume : 1) : 0; }

// What the audio player drives: decoded effects kept by file name, effect
// plays known by the player's handles, and one music track. The player has
// already read the bytes and recognised their format; a backend only decodes
// and plays. Called on the game thread only.
//
// An effect counts as playing from its start until it is stopped, is taken
// over or ends by itself; a paused effect is still playing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;

  // Decodes the bytes and keeps the sound under `file`, replacing an earlier
  // one. False when the bytes do not decode.
  virtual bool preloadEffect(const std::string& file, const std::vector<unsigned char>& bytes) = 0;
  // Stops the file's plays and frees its sound.
  virtual void unloadEffect(const std::string& file) = 0;
  // Starts a preloaded effect under `handle`, which the player never gives
  // twice. False when it cannot start (no channel it may take).
  virtual bool playEffect(const std::string& file, bool loop, std::uint32_t handle) = 0;
  // A handle that is not playing is ignored.
  virtual void stopEffect(std::uint32_t handle) = 0;
  virtual bool isEffectPlaying(std::uint32_t handle) const = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  // 0 to 1, for every effect, playing or to come.
  virtual void setEffectsVolume(float volume) = 0;

  // Takes the bytes of the one music track, stopping and freeing the one
  // before; they are kept for as long as the track is loaded. False when they
  // do not decode (nothing is loaded then).
  virtual bool loadBackgroundMusic(const std::string& file, std::vector<unsigned char> bytes) = 0;
  // Plays the loaded track from its start.
  virtual bool playBackgroundMusic(bool loop) = 0;
  // Stops the track; with releaseData its bytes are freed too.
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  // Started, not paused, not stopped and not at its end.
  virtual bool isBackgroundMusicPlaying() const = 0;
  // 0 to 1.
  virtual void setBackgroundMusicVolume(float volume) = 0;

  // Stops everything and frees every sound; the backend stays usable.
  virtual void end() = 0;
};

}  // namespace engine
