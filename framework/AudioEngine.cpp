#include "framework/AudioEngine.h"

namespace Corvale {

namespace {
std::vector<int>& played() {
  static std::vector<int> s_played;
  return s_played;
}
}  // namespace

void AudioEngine::playSound(int id, bool) { played().push_back(id); }

const std::vector<int>& AudioEngine::playedSounds() { return played(); }

void AudioEngine::clearPlayedSounds() { played().clear(); }

}  // namespace Corvale
