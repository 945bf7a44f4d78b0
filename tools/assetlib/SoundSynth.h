#pragma once

#include <string>

#include "tools/assetlib/Manifest.h"

namespace assetlib {

const int kSoundRate = 22050;

// A mono 16-bit PCM WAV file of the kind and length. The pitch follows the
// name, so two sounds of one kind are told apart:
//   click: a short noise burst over a falling tone;
//   chime: a few bell partials that ring out;
//   loop: a chord progression with a bass and a beat that repeats seamlessly.
std::string synthesizeWav(const std::string& name, SoundKind kind, float seconds);

}  // namespace assetlib
