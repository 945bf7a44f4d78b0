#pragma once

#include <cstdint>
#include <vector>

// The game's random draws, all on the C library's 48-bit generator (lrand48),
// seeded once at start-up. Every draw of the game goes through these.

// Seeds with the host's fixed seed when one was given, else with the time in
// seconds from the game's clock.
void setRandomSeedByTime();
// The host's fixed seed (the runner's --seed, tests); clearRandomFixedSeed
// goes back to the time.
void setRandomFixedSeed(uint32_t seed);
void clearRandomFixedSeed();

// Uniform in [min(a, b), max(a, b)], both ends included.
int getRandomInt(int a, int b);
// In [min(a, b), max(a, b)); the upper end only through rounding.
float getRandomFloat(float a, float b);
// True with `percent` per cent chance: never for <= 0, always for >= 100.
bool getRandomBoolean(int percent);
// Degrees, scattered by up to `spread` around 90 or 270 (vertical, even
// chance) or around 180 (flip) or 0.
float getRandomAngle(bool vertical, float spread, bool flip);

// Test seam: the next getRandomInt calls return these values in order, as
// given and whatever their range, before the generator is asked again; the
// same for getRandomFloat (and so for getRandomAngle's scatter). A queued draw
// does not advance the generator. New values go behind those still queued.
void queueRandomInts(const std::vector<int>& values);
void queueRandomFloats(const std::vector<float>& values);
void clearQueuedRandomDraws();
