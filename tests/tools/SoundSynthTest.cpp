/*
 * Judges synthesized sounds by their samples: each kind is made at its own length, decoded from
 * the WAV bytes, then measured for sample count, peak and loudness at its ends. The thresholds are
 * in 16-bit sample units, where full scale is 32767.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/assetlib/SoundSynth.h"

namespace {

std::vector<int> samplesOf(const std::string& wav) {
  std::vector<int> out;
  // Samples begin at byte 44, after the header, each as two bytes with the low one first. The cast
  // to int16_t restores the sign: FF FF reads as 65535 and becomes -1. The i + 1 bound leaves out
  // an odd last byte.
  for (size_t i = 44; i + 1 < wav.size(); i += 2) {
    out.push_back(static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(wav[i]) |
                                                             (static_cast<unsigned char>(wav[i + 1]) << 8))));
  }
  return out;
}

TEST(SoundSynth, EveryKindIsAudibleUnclippedAndEndsQuietly) {
  struct Case {
    assetlib::SoundKind kind;
    float seconds;
  };
  const Case cases[] = {{assetlib::SoundKind::Click, 0.08f},
                        {assetlib::SoundKind::Chime, 1.0f},
                        {assetlib::SoundKind::Loop, 2.0f}};
  for (const Case& c : cases) {
    std::vector<int> s = samplesOf(assetlib::synthesizeWav("sounds/x.wav", c.kind, c.seconds));
    ASSERT_EQ(s.size(), static_cast<size_t>(c.seconds * assetlib::kSoundRate));
    int peak = 0;
    for (int v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 3000) << static_cast<int>(c.kind);
    EXPECT_LT(peak, 32000) << static_cast<int>(c.kind);  // no clipping
    // Quiet ends: no click when a sound stops, and a loop joins its start.
    EXPECT_LT(std::abs(s.back()), 1500) << static_cast<int>(c.kind);
    if (c.kind == assetlib::SoundKind::Loop) {
      EXPECT_LT(std::abs(s.front()), 1500);
    }
  }
  // Two sounds of one kind are told apart.
  EXPECT_NE(assetlib::synthesizeWav("sounds/star1.wav", assetlib::SoundKind::Chime, 0.5f),
            assetlib::synthesizeWav("sounds/star2.wav", assetlib::SoundKind::Chime, 0.5f));
}

}  // namespace
