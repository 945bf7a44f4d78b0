#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

// Null records every call (tests); Silent plays nothing and keeps nothing (a
// headless run); SdlMixer plays, or falls back to Silent without a device.
enum class AudioBackendKind { Null, Silent, SdlMixer };

// The engine's simple audio player: many sound effects, known by the handles
// their plays return, and one background-music track. Sounds are read whole
// through FileUtils (package, search path, archive, writable directory) and
// recognised by their bytes. A file that is missing or does not decode gives
// one log line for its path; from then on its plays answer 0 without reading
// it again, until it is unloaded or the player ends.
//
// Game thread only.
class AudioPlayer {
 public:
  // The shared player, made at the first call over the default backend kind.
  static AudioPlayer* getInstance();
  // Ends and frees the shared player, closing its device.
  static void destroyInstance();
  // The backend the shared player is made with; Null until the host chooses.
  static void setDefaultBackendKind(AudioBackendKind kind);
  // SdlMixer falls back to a silent null backend, with one log line, when the
  // audio device cannot be opened.
  static std::unique_ptr<AudioBackend> makeBackend(AudioBackendKind kind);

  explicit AudioPlayer(std::unique_ptr<AudioBackend> backend);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Reads and decodes the file now, so that a later play does not.
  void preloadEffect(const std::string& file);
  // A handle for this play, unique in the player's life and never 0; 0 when
  // nothing plays.
  std::uint32_t playEffect(const std::string& file, bool loop = false);
  // A handle that is not playing (ended, stopped, 0) is ignored.
  void stopEffect(std::uint32_t handle);
  // From the start until stopped or ended; a paused effect is playing.
  bool isEffectPlaying(std::uint32_t handle) const;
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  // Stops the file's plays and frees its sound.
  void unloadEffect(const std::string& file);
  // Clamped to 0-1.
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return m_effectsVolume; }

  // Stops the track that plays, then plays the file. Playing the same file
  // again starts it over from the data already held.
  void playBackgroundMusic(const std::string& file, bool loop = false);
  // Without releaseData the track's data stays, for a later play of it.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  // Clamped to 0-1.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return m_musicVolume; }

  // Stops everything and frees every sound. The player can play again after.
  void end();

  AudioBackend& backend() { return *m_backend; }

 private:
  // The file's bytes when they are there and in a known format; otherwise
  // nothing, with the path's one log line.
  bool readSound(const std::string& file, std::vector<unsigned char>& bytes);
  // Loads the effect unless it is loaded or known bad.
  bool ensureEffect(const std::string& file);
  void markFailed(const std::string& file, const char* reason);

  std::unique_ptr<AudioBackend> m_backend;
  std::set<std::string> m_effects;  // preloaded in the backend
  std::set<std::string> m_failed;   // missing or undecodable, already logged
  std::uint32_t m_nextHandle = 1;
  float m_effectsVolume = 1;
  float m_musicVolume = 1;
  std::string m_musicFile;  // the track whose data the backend holds
};

}  // namespace engine
