/*
 * Answers the backend interface from containers and flags, with no device behind it. Each command
 * is passed to record() before it changes any state, so a refused play is logged too. An effect
 * must be in m_effects before playEffect accepts it, and m_plays then holds its handle until a
 * stop, an unload or end() removes it. Music needs a loaded track in m_musicFile, and two flags
 * tell whether it has started and is paused.
 */
#include "engine/audio/NullAudioBackend.h"

#include <ostream>

namespace engine {

bool AudioCall::operator==(const AudioCall& other) const {
  return operation == other.operation && file == other.file && loop == other.loop && handle == other.handle &&
         volume == other.volume && releaseData == other.releaseData;
}

std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
  out << call.operation << "(file \"" << call.file << "\", loop " << call.loop << ", handle " << call.handle
      << ", volume " << call.volume << ", releaseData " << call.releaseData << ")";
  return out;
}

void NullAudioBackend::record(AudioCall call) {
  if (m_recording) m_calls.push_back(std::move(call));
}

bool NullAudioBackend::preloadEffect(const std::string& file, const std::vector<unsigned char>&) {
  record({"preloadEffect", file});
  m_effects.insert(file);
  return true;
}

void NullAudioBackend::unloadEffect(const std::string& file) {
  record({"unloadEffect", file});
  m_effects.erase(file);
  for (auto it = m_plays.begin(); it != m_plays.end();) {
    // erase returns the iterator after the removed entry, so the walk stays valid: with plays 1:a,
    // 2:b and 3:a, unloading a leaves only 2:b.
    it = it->second == file ? m_plays.erase(it) : std::next(it);
  }
}

bool NullAudioBackend::playEffect(const std::string& file, bool loop, std::uint32_t handle) {
  record({"playEffect", file, loop, handle});
  if (!m_effects.count(file)) return false;
  m_plays[handle] = file;
  return true;
}

void NullAudioBackend::stopEffect(std::uint32_t handle) {
  auto it = m_plays.find(handle);
  // Recorded before the erase, while the file name can still be read; an unknown handle is logged
  // with an empty name and changes nothing else.
  record({"stopEffect", it != m_plays.end() ? it->second : std::string(), false, handle});
  if (it != m_plays.end()) m_plays.erase(it);
}

// The pause flag is not consulted, so a paused effect still counts as playing, unlike paused
// music.
bool NullAudioBackend::isEffectPlaying(std::uint32_t handle) const { return m_plays.count(handle) != 0; }

void NullAudioBackend::pauseAllEffects() {
  record({"pauseAllEffects"});
  m_effectsPaused = true;
}

void NullAudioBackend::resumeAllEffects() {
  record({"resumeAllEffects"});
  m_effectsPaused = false;
}

void NullAudioBackend::stopAllEffects() {
  record({"stopAllEffects"});
  m_plays.clear();
  m_effectsPaused = false;
}

void NullAudioBackend::setEffectsVolume(float volume) { record({"setEffectsVolume", "", false, 0, volume}); }

bool NullAudioBackend::loadBackgroundMusic(const std::string& file, std::vector<unsigned char>) {
  record({"loadBackgroundMusic", file});
  m_musicFile = file;
  m_musicStarted = false;
  m_musicPaused = false;
  return true;
}

bool NullAudioBackend::playBackgroundMusic(bool loop) {
  record({"playBackgroundMusic", m_musicFile, loop});
  if (m_musicFile.empty()) return false;
  m_musicStarted = true;
  m_musicPaused = false;
  return true;
}

void NullAudioBackend::stopBackgroundMusic(bool releaseData) {
  // Copies the track's name now, because releaseData clears it below.
  AudioCall call{"stopBackgroundMusic", m_musicFile};
  call.releaseData = releaseData;
  record(std::move(call));
  m_musicStarted = false;
  m_musicPaused = false;
  if (releaseData) m_musicFile.clear();
}

void NullAudioBackend::pauseBackgroundMusic() {
  record({"pauseBackgroundMusic", m_musicFile});
  // A pause with no started track is recorded but leaves the flag down.
  if (m_musicStarted) m_musicPaused = true;
}

void NullAudioBackend::resumeBackgroundMusic() {
  record({"resumeBackgroundMusic", m_musicFile});
  m_musicPaused = false;
}

bool NullAudioBackend::isBackgroundMusicPlaying() const { return m_musicStarted && !m_musicPaused; }

void NullAudioBackend::setBackgroundMusicVolume(float volume) {
  record({"setBackgroundMusicVolume", m_musicFile, false, 0, volume});
}

// The recorded calls are kept, so a test can still read them, this one included, after the reset.
void NullAudioBackend::end() {
  record({"end"});
  m_effects.clear();
  m_plays.clear();
  m_effectsPaused = false;
  m_musicFile.clear();
  m_musicStarted = false;
  m_musicPaused = false;
}

}  // namespace engine
