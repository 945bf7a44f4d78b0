/*
 * Maps sound ids to files and passes playing and stopping on to the engine's audio player. Effects
 * are started through a static call that finds the instance, and their handles are kept per id so
 * that one id can be stopped alone. Music and effects each have a switch, and turning one off also
 * stops what is playing.
 */
#include "framework/AudioEngine.h"

#include "engine/audio/AudioPlayer.h"

namespace Corvale {

namespace {

engine::AudioPlayer& player() { return *engine::AudioPlayer::getInstance(); }

}  // namespace

AudioEngine* AudioEngine::create() {
  // Calling this again returns the existing instance with its sounds and switches unchanged.
  if (AudioEngine* existing = getSingletonPtr()) return existing;
  return new AudioEngine();
}

void AudioEngine::destroy() { delete getSingletonPtr(); }

AudioEngine::~AudioEngine() {
  // Playback stops before the files are unloaded, and the player is ended last because the steps
  // before it still use it.
  stopMusic();
  stopAllSFX();
  for (const auto& sound : m_sounds) player().unloadEffect(sound.second);
  m_sounds.clear();
  player().end();
}

void AudioEngine::loadSound(const std::string& path, SoundId id) {
  player().preloadEffect(path);
  m_sounds.emplace(id, path);
}

void AudioEngine::playSound(SoundId id, bool loop) {
  if (AudioEngine* engine = getSingletonPtr()) engine->play(id, loop);
}

void AudioEngine::play(SoundId id, bool loop) {
  if (!m_effectsEnabled) return;
  auto sound = m_sounds.find(id);
  if (sound == m_sounds.end()) return;
  // 0: nothing plays (a file that did not load), so there is nothing to stop.
  if (std::uint32_t handle = player().playEffect(sound->second, loop)) m_playing.emplace(id, handle);
}

void AudioEngine::stopSound(SoundId id) {
  // One id may have several plays running, each with its own handle; an id with none gives an
  // empty range and nothing happens.
  auto range = m_playing.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) player().stopEffect(it->second);
  m_playing.erase(range.first, range.second);
}

void AudioEngine::stopAllSFX() {
  player().stopAllEffects();
  m_playing.clear();
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
  stopMusic();
  if (m_musicEnabled) player().playBackgroundMusic(path, loop);
}

void AudioEngine::stopMusic() { player().stopBackgroundMusic(true); }

void AudioEngine::setBGMEnabled(bool enabled) {
  m_musicEnabled = enabled;
  if (!enabled) stopMusic();
}

void AudioEngine::setSFXEnabled(bool enabled) {
  m_effectsEnabled = enabled;
  if (!enabled) stopAllSFX();
}

void AudioEngine::setBGMVolume(float volume) { player().setBackgroundMusicVolume(volume); }

}  // namespace Corvale
