/*
 * Synthesizes sounds as WAV files held in a string. The name's hash seeds the generator chosen by
 * the kind, which fills a float buffer already sized for the wanted length, and encodeWav turns
 * that buffer into 16-bit samples behind a header.
 */
#include "tools/assetlib/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetlib/NameHash.h"

namespace assetlib {
namespace {

// A small deterministic noise source, so builds give the same bytes.
struct Noise {
  // Must not be zero, as the shifts and XORs would then yield zero for ever; the generators set
  // the lowest bit of the seed for this.
  uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Writes the low byte first on any machine: 22050 in four bytes becomes 22 56 00 00 in hex.
void putLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string encodeWav(const std::vector<float>& samples) {
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out the first 8 bytes: 36 for the rest of the header, plus the samples.
  putLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, kSoundRate, 4);
  putLe(out, kSoundRate * 2, 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  out += "data";
  putLe(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping comes before the conversion, so loud sums flatten instead of wrapping round; 0.5
    // becomes 16000.
    int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
    putLe(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
  }
  return out;
}

const float kTwoPi = 6.28318530718f;

void click(std::vector<float>& s, uint32_t seed) {
  Noise noise{seed | 1u};
  float f0 = 600.0f + static_cast<float>(seed % 900);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSoundRate;
    float env = std::exp(-t * 60.0f);
    // The phase is summed step by step because the pitch changes: it falls to half of f0 over the
    // first 0.05 seconds, and f0 * t would give the wrong pitch on the way.
    phase += kTwoPi * f0 * (1.0f - 0.5f * std::min(1.0f, t * 20.0f)) / kSoundRate;
    s[i] = env * (0.45f * noise.next() + 0.5f * std::sin(phase));
  }
}

void chime(std::vector<float>& s, uint32_t seed) {
  // A major triad of bell tones, the root picked by the name.
  static const float kSemitones[] = {0, 2, 4, 5, 7, 9, 11, 12};
  // A seed that leaves 4 picks 7 semitones, which gives a root of about 784 Hz.
  float root = 523.25f * std::pow(2.0f, kSemitones[seed % 8] / 12.0f);
  const float ratios[] = {1.0f, 1.26f, 1.5f, 2.0f};
  const float weights[] = {0.5f, 0.25f, 0.2f, 0.1f};
  float total = static_cast<float>(s.size()) / kSoundRate;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSoundRate;
    float v = 0;
    for (int p = 0; p < 4; ++p) {
      float start = 0.06f * p;
      // Each partial enters 0.06 seconds after the one before.
      if (t < start) continue;
      float u = t - start;
      v += weights[p] * std::exp(-u * (3.0f + p) / std::max(0.3f, total)) *
           std::sin(kTwoPi * root * ratios[p] * u);
    }
    float attack = std::min(1.0f, t * 400.0f);
    // Fades the last 20 milliseconds to silence, so a tone still ringing does not end in a click.
    float release = std::min(1.0f, (total - t) * 50.0f);
    s[i] = v * attack * release;
  }
}

void loop(std::vector<float>& s, uint32_t seed) {
  // Four chords of equal length, so the end meets the start.
  static const float kChords[][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  float base = 220.0f * std::pow(2.0f, static_cast<float>(seed % 5) / 12.0f);
  // The lower bound of 1 here and for the beat avoids dividing by zero in very short buffers.
  size_t chordLength = std::max<size_t>(1, s.size() / 4);
  size_t beat = std::max<size_t>(1, chordLength / 4);
  Noise noise{seed | 1u};
  for (size_t i = 0; i < s.size(); ++i) {
    // Samples left over by the division by four stay in the last chord: of 10 samples, the last
    // two would otherwise index chord 4.
    size_t chord = std::min<size_t>(3, i / chordLength);
    float t = static_cast<float>(i) / kSoundRate;
    float v = 0;
    for (int n = 0; n < 3; ++n) {
      float f = base * std::pow(2.0f, kChords[chord][n] / 12.0f);
      v += 0.15f * std::sin(kTwoPi * f * t);
    }
    float bass = base / 2 * std::pow(2.0f, kChords[chord][0] / 12.0f);
    v += 0.2f * std::sin(kTwoPi * bass * t);
    float sinceBeat = static_cast<float>(i % beat) / kSoundRate;
    v += 0.15f * std::exp(-sinceBeat * 40.0f) * noise.next();
    // Soft edges at each chord change avoid clicks, also at the loop point.
    float inChord = static_cast<float>(i % chordLength) / kSoundRate;
    float toEnd = static_cast<float>(chordLength - i % chordLength) / kSoundRate;
    v *= std::min({1.0f, inChord * 100.0f, toEnd * 100.0f});
    s[i] = v;
  }
}

}  // namespace

std::string synthesizeWav(const std::string& name, SoundKind kind, float seconds) {
  // Zero or negative lengths still give one sample.
  std::vector<float> samples(static_cast<size_t>(std::max(1.0f, seconds * kSoundRate)));
  uint32_t seed = nameHash(name);
  switch (kind) {
    case SoundKind::Click: click(samples, seed); break;
    case SoundKind::Chime: chime(samples, seed); break;
    case SoundKind::Loop: loop(samples, seed); break;
  }
  return encodeWav(samples);
}

}  // namespace assetlib
