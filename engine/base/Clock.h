#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfYear = 0;  // 0-365
};

struct ClockReading {
  int64_t secondsSinceEpoch = 0;
  LocalTime local;
};

// The one clock of the program: wall time for the game's calendar rules.
// Frame timing never uses it; that comes from the frame's dt.
ClockReading readClock();

// Replaces the clock (tests install a fixed one); an empty function restores
// the system clock.
using ClockSource = std::function<ClockReading()>;
void setClockSource(ClockSource source);

// A reading of the given epoch seconds in the local time zone.
ClockReading clockReadingAt(int64_t secondsSinceEpoch);

}  // namespace engine
