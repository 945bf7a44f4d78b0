#pragma once

#include <cstdint>

namespace engine {

// The engine's own generator (xorshift64*), so engine-internal randomness
// (particles and the like) never draws from the game's seeded stream.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint32_t nextU32();
  // In [0, 1).
  float nextFloat();
  // In [low, high).
  float nextFloat(float low, float high) { return low + (high - low) * nextFloat(); }
  // In [-1, 1).
  float nextMinus1To1() { return nextFloat(-1.0f, 1.0f); }
  // In [low, high], both included; low when high < low.
  int nextInt(int low, int high);

 private:
  uint64_t m_state = 1;
};

// The engine-wide stream.
RandomStream& engineRandom();

}  // namespace engine
