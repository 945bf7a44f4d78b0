/*
 * Each draw steps a 64-bit state that the seed was mixed into, then multiplies it for the output.
 */
#include "engine/base/Random.h"

namespace engine {

void RandomStream::setSeed(uint64_t seed) {
  // splitmix64 spreads any seed (0 included) into a non-zero state.
  uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  m_state = z ^ (z >> 31);
  // Xorshift turns zero into zero forever, so that state is replaced.
  if (m_state == 0) m_state = 1;
}

uint32_t RandomStream::nextU32() {
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
float RandomStream::nextFloat() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

int RandomStream::nextInt(int low, int high) {
  if (high <= low) return low;
  // Widened first: the full int range spans 2^32, which overflows 32 bits.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  return static_cast<int>(low + static_cast<int64_t>(nextU32() % span));
}

RandomStream& engineRandom() {
  static RandomStream stream;
  return stream;
}

}  // namespace engine
