#pragma once

#include <vector>

namespace Corvale {

// Stand-in until the audio engine lands: plays nothing and records the sound
// ids asked for, which tests read.
class AudioEngine {
 public:
  static void playSound(int id, bool loop = false);

  // Test seam.
  static const std::vector<int>& playedSounds();
  static void clearPlayedSounds();
};

}  // namespace Corvale
