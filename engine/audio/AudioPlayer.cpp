/*
 * Turns requests by file name into backend calls, and remembers which files are loaded or failed
 * so that they are not read again for each play. An effect passes from ensureEffect through
 * readSound, which reads and checks the bytes, to the backend's preload, and then gets a handle.
 * Music uses readSound too, but holds one track, named by m_musicFile. Effects and music share
 * m_failed, which readSound consults first, so a path that failed for one is not read for the
 * other either until unloadEffect or end() forgets it.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<AudioPlayer> s_instance;
AudioBackendKind s_defaultKind = AudioBackendKind::Null;

}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
  if (!s_instance) s_instance = std::make_unique<AudioPlayer>(makeBackend(s_defaultKind));
  return s_instance.get();
}

void AudioPlayer::destroyInstance() { s_instance.reset(); }

// Affects only a player made later: getInstance reads the kind when it creates the shared player,
// and an existing one keeps its backend.
void AudioPlayer::setDefaultBackendKind(AudioBackendKind kind) { s_defaultKind = kind; }

std::unique_ptr<AudioBackend> AudioPlayer::makeBackend(AudioBackendKind kind) {
  if (kind == AudioBackendKind::SdlMixer) {
    std::string error;
    if (std::unique_ptr<AudioBackend> backend = SdlMixerAudioBackend::open(&error)) return backend;
    ENGINE_LOG_WARNING("The audio device cannot be opened (%s); the game runs without sound", error.c_str());
    // Silent is not Null, so the return below builds the fallback with recording off.
    kind = AudioBackendKind::Silent;
  }
  // A silent stand-in must not grow a record over a whole run.
  return std::make_unique<NullAudioBackend>(kind == AudioBackendKind::Null);
}

// The backend must not be null: the destructor and the forwarding methods call through it
// unchecked.
AudioPlayer::AudioPlayer(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {}

AudioPlayer::~AudioPlayer() { m_backend->end(); }

void AudioPlayer::markFailed(const std::string& file, const char* reason) {
  ENGINE_LOG_WARNING("Sound %s %s; it will not play", file.c_str(), reason);
  m_failed.insert(file);
}

bool AudioPlayer::readSound(const std::string& file, std::vector<unsigned char>& bytes) {
  if (m_failed.count(file)) return false;
  FileData data = FileUtils::getInstance()->getFileData(file);
  if (data.isMissing()) {
    // The file utilities have logged the miss: that is the path's one line.
    m_failed.insert(file);
    return false;
  }
  if (detectAudioFormat(data.bytes(), data.size()) == AudioFormat::Unknown) {
    markFailed(file, "is in no sound format the player knows");
    return false;
  }
  // The bytes leave data only here, since the format check above reads them in place; on failure
  // the caller's vector is untouched.
  bytes = data.release();
  return true;
}

bool AudioPlayer::ensureEffect(const std::string& file) {
  if (m_effects.count(file)) return true;
  std::vector<unsigned char> bytes;
  if (!readSound(file, bytes)) return false;
  if (!m_backend->preloadEffect(file, bytes)) {
    markFailed(file, "does not decode");
    return false;
  }
  m_effects.insert(file);
  return true;
}

void AudioPlayer::preloadEffect(const std::string& file) { ensureEffect(file); }

std::uint32_t AudioPlayer::playEffect(const std::string& file, bool loop) {
  if (!ensureEffect(file)) return 0;
  // The number is used up only when the backend accepts the play: if 5 is refused, the next
  // attempt offers 5 again.
  const std::uint32_t handle = m_nextHandle;
  if (!m_backend->playEffect(file, loop, handle)) return 0;
  // 0 means "nothing plays", so the count steps over it if it ever wraps.
  if (++m_nextHandle == 0) m_nextHandle = 1;
  return handle;
}

void AudioPlayer::stopEffect(std::uint32_t handle) {
  if (handle != 0) m_backend->stopEffect(handle);
}

bool AudioPlayer::isEffectPlaying(std::uint32_t handle) const {
  return handle != 0 && m_backend->isEffectPlaying(handle);
}

void AudioPlayer::pauseAllEffects() { m_backend->pauseAllEffects(); }

void AudioPlayer::resumeAllEffects() { m_backend->resumeAllEffects(); }

void AudioPlayer::stopAllEffects() { m_backend->stopAllEffects(); }

void AudioPlayer::unloadEffect(const std::string& file) {
  if (m_effects.erase(file)) m_backend->unloadEffect(file);
  // A file that failed may be there by now (a download): the next play tries again.
  m_failed.erase(file);
}

void AudioPlayer::setEffectsVolume(float volume) {
  m_effectsVolume = clampAudioVolume(volume);
  m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
  if (!m_musicFile.empty() && m_musicFile != file) {
    m_backend->stopBackgroundMusic(true);
    // Cleared before the new file is read, so if that read fails no track is held and a later
    // request for the old one loads it afresh.
    m_musicFile.clear();
  }
  if (m_musicFile.empty()) {
    std::vector<unsigned char> bytes;
    if (!readSound(file, bytes)) return;
    if (!m_backend->loadBackgroundMusic(file, std::move(bytes))) {
      markFailed(file, "does not decode");
      return;
    }
    m_musicFile = file;
  }
  m_backend->playBackgroundMusic(loop);
}

void AudioPlayer::stopBackgroundMusic(bool releaseData) {
  m_backend->stopBackgroundMusic(releaseData);
  if (releaseData) m_musicFile.clear();
}

void AudioPlayer::pauseBackgroundMusic() { m_backend->pauseBackgroundMusic(); }

void AudioPlayer::resumeBackgroundMusic() { m_backend->resumeBackgroundMusic(); }

bool AudioPlayer::isBackgroundMusicPlaying() const { return m_backend->isBackgroundMusicPlaying(); }

void AudioPlayer::setBackgroundMusicVolume(float volume) {
  m_musicVolume = clampAudioVolume(volume);
  m_backend->setBackgroundMusicVolume(m_musicVolume);
}

// m_nextHandle and both volumes stay as they are, so numbering goes on from where it was and later
// plays keep the chosen loudness.
void AudioPlayer::end() {
  m_backend->end();
  m_effects.clear();
  m_failed.clear();
  m_musicFile.clear();
}

}  // namespace engine
