#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// The game's sounds over the engine's audio player: effects by the id a file
// was registered under, music by file name, each gated by its switch.
// Game thread only.
class AudioEngine : public Singleton<AudioEngine> {
 public:
  typedef std::uint32_t SoundId;

  static AudioEngine* create();
  static void destroy();

  // Preloads the file and registers it under the id; an id already registered
  // keeps its first file, though the preload still happens.
  void loadSound(const std::string& path, SoundId id);
  // Plays the id's file when effects are on. Callers need no instance: without
  // one, or for an id not registered, nothing plays.
  static void playSound(SoundId id, bool loop = false);
  // Stops the plays started through this id, not those of its file under other ids.
  void stopSound(SoundId id);
  void stopAllSFX();

  // Stops the current music, then plays the file when music is on.
  void playMusic(const std::string& path, bool loop);
  void stopMusic();
  void stopAllMusic() { stopMusic(); }

  // Turning music on starts nothing; the screen plays its music when it wants it.
  void setBGMEnabled(bool enabled);
  void setSFXEnabled(bool enabled);
  bool isBGMEnabled() const { return m_musicEnabled; }
  bool isSFXEnabled() const { return m_effectsEnabled; }
  void setBGMVolume(float volume);

  // The ids registered.
  std::size_t soundCount() const { return m_sounds.size(); }

 private:
  AudioEngine() = default;
  ~AudioEngine();

  void play(SoundId id, bool loop);

  std::map<SoundId, std::string> m_sounds;
  // Handles of effects started through playSound, in start order per id. Those
  // that end by themselves stay until stopSound or stopAllSFX, which the
  // screens run when they change.
  std::multimap<SoundId, std::uint32_t> m_playing;
  bool m_musicEnabled = true;
  bool m_effectsEnabled = true;
};

}  // namespace Corvale
