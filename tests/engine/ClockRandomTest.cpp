/*
 * Checks the engine clock and random streams against values known in advance. The clock is tried
 * first as a plain conversion, then through a fixed source that lasts for one block, then on real
 * time again. The random test interleaves two equally seeded streams with the engine's own
 * generator, so any state they shared would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "tests/support/FixedClock.h"

namespace {

TEST(Clock, LocalTimeFieldsAndFixedClock) {
  // The expected fields are UTC, so the zone has to be set before the first conversion.
  setenv("TZ", "UTC", 1);
  tzset();
  engine::ClockReading r = engine::clockReadingAt(1700000000);  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(r.local.year, 2023);
  EXPECT_EQ(r.local.month, 11);
  EXPECT_EQ(r.local.day, 14);
  EXPECT_EQ(r.local.hour, 22);
  EXPECT_EQ(r.local.minute, 13);
  EXPECT_EQ(r.local.second, 20);
  // Days count from 0: 14 November is the 318th day of 2023, hence 317.
  EXPECT_EQ(r.local.dayOfYear, 317);
  EXPECT_EQ(engine::clockReadingAt(1704067199).local.dayOfYear, 364);  // 2023-12-31

  {
    enginetest::FixedClock clock(86400);
    EXPECT_EQ(engine::readClock().secondsSinceEpoch, 86400);
    EXPECT_EQ(engine::readClock().local.day, 2);
    clock.advance(86400);
    EXPECT_EQ(engine::readClock().local.day, 3);
  }
  // The fixed clock went out of scope with the block above, so this must read real time again.
  EXPECT_GT(engine::readClock().secondsSinceEpoch, 1700000000);
}

TEST(Random, SeededStreamRepeatsAndLeavesTheGamesGeneratorAlone) {
  srand48(42);
  double expected = drand48();
  // Seeding again rewinds drand48, so the final check fails if the engine drew from it in between.
  srand48(42);
  engine::RandomStream a(7), b(7);
  std::vector<int> drawsA, drawsB;
  for (int i = 0; i < 100; ++i) {
    drawsA.push_back(a.nextInt(-3, 3));
    drawsB.push_back(b.nextInt(-3, 3));
    float f = engine::engineRandom().nextFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_EQ(drawsA, drawsB);
  // A stream stuck on one number would pass the equality check above.
  EXPECT_NE(std::count(drawsA.begin(), drawsA.end(), drawsA[0]), 100);
  EXPECT_EQ(drand48(), expected);
}

}  // namespace
