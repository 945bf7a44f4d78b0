#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One command the null backend received. Fields a command does not use stay
// at their defaults.
struct AudioCall {
  std::string operation;  // the backend operation's name, e.g. "playEffect"
  std::string file{};     // the effect's file, or the music track's
  bool loop = false;
  std::uint32_t handle = 0;
  float volume = 0;
  bool releaseData = false;  // stopBackgroundMusic only

  bool operator==(const AudioCall& other) const;
  bool operator!=(const AudioCall& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const AudioCall& call);

// Silence with a memory: every command is recorded in order for tests (the
// queries are not), and the state is kept as a device would keep it, except
// that time never passes, so a started effect or track plays until stopped.
// Channels are unlimited. With recording off it is the silent stand-in for a
// device that would not open.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(bool recording = true) : m_recording(recording) {}

  const char* name() const override { return "null"; }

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

  const std::vector<AudioCall>& calls() const { return m_calls; }
  void clearCalls() { m_calls.clear(); }

  bool isEffectLoaded(const std::string& file) const { return m_effects.count(file) != 0; }
  bool areEffectsPaused() const { return m_effectsPaused; }
  // The loaded track's file, "" when none is loaded.
  const std::string& musicFile() const { return m_musicFile; }

 private:
  void record(AudioCall call);

  bool m_recording;
  std::vector<AudioCall> m_calls;

  std::set<std::string> m_effects;
  std::map<std::uint32_t, std::string> m_plays;  // handle -> file
  bool m_effectsPaused = false;

  std::string m_musicFile;
  bool m_musicStarted = false;
  bool m_musicPaused = false;
};

}  // namespace engine
