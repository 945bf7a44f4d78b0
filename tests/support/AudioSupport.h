/*
 * Gives audio tests a view of what the shared player did and a sound file built in memory, so they
 * need neither a sound device nor an asset.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"

namespace testsupport {

// The shared audio player's recording backend, its default kind in tests.
inline engine::NullAudioBackend& sharedAudioRecord() {
  // The cast is to a reference, so it throws std::bad_cast if another kind of backend is
  // installed.
  return dynamic_cast<engine::NullAudioBackend&>(engine::AudioPlayer::getInstance()->backend());
}

// A 16-bit mono PCM WAV file holding a sine tone.
inline std::string toneWav(int milliseconds, double frequency = 440.0, int sampleRate = 44100) {
  // 100 ms at 44100 Hz gives 4410 samples and 8820 data bytes. The product is taken in 32 bits, so
  // at this rate the length must stay at or below 97391 ms.
  const std::uint32_t samples = static_cast<std::uint32_t>(sampleRate) * milliseconds / 1000;
  const std::uint32_t dataSize = samples * 2;
  std::string out;
  // Shifting out the low byte first gives little-endian output on any machine.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  out += "RIFF";
  // Counts the bytes after this field: 36 of header plus the samples.
  u32(36 + dataSize);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataSize);
  const double step = 2 * 3.14159265358979 * frequency / sampleRate;
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The peak of 8000 fits in 16 bits; the casts keep the bit pattern of negative samples.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(8000 * std::sin(step * i)))));
  }
  return out;
}

}  // namespace testsupport
