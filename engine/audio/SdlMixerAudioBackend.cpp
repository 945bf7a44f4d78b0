#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Plain data and a mutex, which need no teardown: a backend closed during
// static destruction still finds them.
std::mutex s_finishedMutex;
std::uint64_t s_finished[SdlMixerAudioBackend::s_effectChannels];
bool s_open = false;

// SDL_mixer calls this on its audio thread when a play ends by itself, and on
// the calling thread inside a halt or a play over a busy channel. It only
// counts: nothing here may reach the engine's objects.
void SDLCALL onChannelFinished(int channel) {
  std::lock_guard<std::mutex> lock(s_finishedMutex);
  if (channel >= 0 && channel < SdlMixerAudioBackend::s_effectChannels) ++s_finished[channel];
}

int mixVolume(float volume) { return static_cast<int>(clampAudioVolume(volume) * MIX_MAX_VOLUME + 0.5f); }

// A read-only stream over bytes the caller keeps alive.
SDL_RWops* streamOver(const std::vector<unsigned char>& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open(std::string* error) {
  auto fail = [error](const char* reason) {
    if (error) *error = reason;
    return nullptr;
  };
  if (s_open) return fail("SDL2_mixer is already in use");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  // A decoder that is missing shows later as a file that does not decode.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudioDevice(s_frequency, AUDIO_S16SYS, s_outputChannels, 1024, nullptr, 0) != 0) {
    std::string reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (error) *error = reason;
    return nullptr;
  }
  Mix_AllocateChannels(s_effectChannels);
  {
    std::lock_guard<std::mutex> lock(s_finishedMutex);
    std::fill(std::begin(s_finished), std::end(s_finished), 0);
  }
  Mix_ChannelFinished(onChannelFinished);
  s_open = true;
  return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  end();
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s_open = false;
}

SdlMixerAudioBackend::FinishedCounts SdlMixerAudioBackend::finishedCounts() {
  FinishedCounts counts;
  std::lock_guard<std::mutex> lock(s_finishedMutex);
  std::copy(std::begin(s_finished), std::end(s_finished), counts.begin());
  return counts;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& file, const std::vector<unsigned char>& bytes) {
  Mix_Chunk* chunk = Mix_LoadWAV_RW(streamOver(bytes), 1);
  if (!chunk) {
    ENGINE_LOG_DEBUG("SDL2_mixer cannot decode %s: %s", file.c_str(), Mix_GetError());
    return false;
  }
  unloadEffect(file);
  m_chunks[file] = chunk;
  return true;
}

void SdlMixerAudioBackend::unloadEffect(const std::string& file) {
  auto it = m_chunks.find(file);
  if (it == m_chunks.end()) return;
  const FinishedCounts finished = finishedCounts();
  for (int c = 0; c < s_effectChannels; ++c) {
    if (m_channels[c].chunk == it->second && isBusy(c, finished)) Mix_HaltChannel(c);
  }
  for (Channel& channel : m_channels) {
    if (channel.chunk == it->second) channel.chunk = nullptr;
  }
  Mix_FreeChunk(it->second);
  m_chunks.erase(it);
}

int SdlMixerAudioBackend::channelForNewEffect(const FinishedCounts& finished) const {
  int oldest = -1;
  for (int c = 0; c < s_effectChannels; ++c) {
    if (!isBusy(c, finished)) return c;
    if (!m_channels[c].loop && (oldest < 0 || m_channels[c].order < m_channels[oldest].order)) oldest = c;
  }
  return oldest;
}

bool SdlMixerAudioBackend::playEffect(const std::string& file, bool loop, std::uint32_t handle) {
  auto it = m_chunks.find(file);
  if (it == m_chunks.end()) return false;
  const FinishedCounts finished = finishedCounts();
  const int c = channelForNewEffect(finished);
  if (c < 0) {
    ENGINE_LOG_DEBUG("No channel for %s: every channel plays a looping effect", file.c_str());
    return false;
  }
  Channel& channel = m_channels[c];
  // The halt reports the taken play's end before the new one starts, so each
  // play on the channel is matched by exactly one end.
  if (isBusy(c, finished)) Mix_HaltChannel(c);
  const std::uint64_t startedBefore = channel.started;
  channel.started = std::max(channel.started, finished[c]) + 1;
  if (Mix_PlayChannel(c, it->second, loop ? -1 : 0) < 0) {
    ENGINE_LOG_WARNING("SDL2_mixer cannot play %s: %s", file.c_str(), Mix_GetError());
    channel.started = startedBefore;
    return false;
  }
  channel.handle = handle;
  channel.loop = loop;
  channel.order = ++m_playsStarted;
  channel.chunk = it->second;
  return true;
}

int SdlMixerAudioBackend::channelOf(std::uint32_t handle) const {
  if (handle == 0) return -1;
  const FinishedCounts finished = finishedCounts();
  for (int c = 0; c < s_effectChannels; ++c) {
    if (m_channels[c].handle == handle) return isBusy(c, finished) ? c : -1;
  }
  return -1;
}

void SdlMixerAudioBackend::stopEffect(std::uint32_t handle) {
  // Only this thread starts plays, so the channel cannot change hands before
  // the halt; if the play has just ended, the halt does nothing.
  const int c = channelOf(handle);
  if (c >= 0) Mix_HaltChannel(c);
}

bool SdlMixerAudioBackend::isEffectPlaying(std::uint32_t handle) const { return channelOf(handle) >= 0; }

void SdlMixerAudioBackend::pauseAllEffects() { Mix_Pause(-1); }

void SdlMixerAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlMixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlMixerAudioBackend::setEffectsVolume(float volume) { Mix_Volume(-1, mixVolume(volume)); }

bool SdlMixerAudioBackend::loadBackgroundMusic(const std::string& file, std::vector<unsigned char> bytes) {
  freeMusic();
  m_musicBytes = std::move(bytes);
  // The track reads its bytes as it plays; they stay in m_musicBytes until
  // the track is freed.
  m_music = Mix_LoadMUS_RW(streamOver(m_musicBytes), 1);
  if (!m_music) {
    ENGINE_LOG_DEBUG("SDL2_mixer cannot decode %s: %s", file.c_str(), Mix_GetError());
    freeMusic();
    return false;
  }
  return true;
}

bool SdlMixerAudioBackend::playBackgroundMusic(bool loop) {
  if (!m_music) return false;
  if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
    ENGINE_LOG_WARNING("SDL2_mixer cannot play the music: %s", Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerAudioBackend::stopBackgroundMusic(bool releaseData) {
  Mix_HaltMusic();
  if (releaseData) freeMusic();
}

void SdlMixerAudioBackend::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
  return m_music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

void SdlMixerAudioBackend::freeMusic() {
  if (m_music) {
    Mix_FreeMusic(m_music);  // halts it first when it plays
    m_music = nullptr;
  }
  std::vector<unsigned char>().swap(m_musicBytes);
}

void SdlMixerAudioBackend::end() {
  Mix_HaltChannel(-1);
  for (Channel& channel : m_channels) channel.chunk = nullptr;
  for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
  m_chunks.clear();
  Mix_HaltMusic();
  freeMusic();
}

}  // namespace engine
