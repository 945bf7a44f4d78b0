/*
 * Draws numbers from the shared lrand48 state, with queues that let preset values go first.
 * Integer and float draws each look in their own queue before touching the generator, while
 * boolean draws go straight to it. A fixed seed takes effect only at the next setRandomSeedByTime
 * call.
 */
#include "framework/RandomHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "engine/base/Clock.h"

namespace {

bool s_hasFixedSeed = false;
uint32_t s_fixedSeed = 0;
std::deque<int> s_queuedInts;
std::deque<float> s_queuedFloats;

// Takes the front of a test's queue into `out`.
template <class T>
bool takeQueued(std::deque<T>& queue, T& out) {
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

}  // namespace

void setRandomSeedByTime() {
  const long seed = s_hasFixedSeed ? static_cast<long>(s_fixedSeed)
                                   : static_cast<long>(engine::readClock().secondsSinceEpoch);
  srand48(seed);
}

void setRandomFixedSeed(uint32_t seed) {
  s_hasFixedSeed = true;
  s_fixedSeed = seed;
}

void clearRandomFixedSeed() { s_hasFixedSeed = false; }

int getRandomInt(int a, int b) {
  int queued = 0;
  if (takeQueued(s_queuedInts, queued)) return queued;
  const int64_t lo = std::min(a, b);
  const int64_t hi = std::max(a, b);
  // In 64 bits, so the full int range does not overflow.
  const int64_t span = hi - lo + 1;
  // For a = 5 and b = 2, lo is 2 and span is 4; a raw draw of 10 gives 2 + 10 % 4 = 4.
  return static_cast<int>(lo + static_cast<int64_t>(lrand48()) % span);
}

float getRandomFloat(float a, float b) {
  float queued = 0;
  if (takeQueued(s_queuedFloats, queued)) return queued;
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  // The divisor is 2^31, one more than the largest raw draw: between 10 and 20, a draw of 2^30
  // gives 0.5 * 10 + 10 = 15. Draws close to 2^31 round up to it as floats, which yields hi
  // itself.
  return static_cast<float>(lrand48()) / 2147483648.0f * (hi - lo) + lo;
}

// The remainder runs from 0 to 99, so 30 per cent is true for 0 to 29.
bool getRandomBoolean(int percent) { return lrand48() % 100 < percent; }

float getRandomAngle(bool vertical, float spread, bool flip) {
  // The scatter is drawn before the up-or-down choice, and only vertical angles make that second
  // draw; changing this order changes the sequence a fixed seed produces.
  const float r = getRandomFloat(-spread, spread);
  if (vertical) {
    const bool up = getRandomBoolean(50);
    return r + (up ? 90.0f : 270.0f);
  }
  return flip ? r + 180.0f : r;
}

void queueRandomInts(const std::vector<int>& values) {
  s_queuedInts.insert(s_queuedInts.end(), values.begin(), values.end());
}

void queueRandomFloats(const std::vector<float>& values) {
  s_queuedFloats.insert(s_queuedFloats.end(), values.begin(), values.end());
}

void clearQueuedRandomDraws() {
  s_queuedInts.clear();
  s_queuedFloats.clear();
}
