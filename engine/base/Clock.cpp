/*
 * Answers the time from an installed source if there is one, otherwise from the system clock
 * broken down in the local zone.
 */
#include "engine/base/Clock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}

ClockSource& source() {
  static ClockSource s;
  return s;
}

}  // namespace

ClockReading clockReadingAt(int64_t secondsSinceEpoch) {
  ClockReading r;
  r.secondsSinceEpoch = secondsSinceEpoch;
  std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm tm{};
  if (localtime_r(&t, &tm) != nullptr) {
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    r.local = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_yday};
  }
  return r;
}

ClockReading readClock() {
  {
    std::lock_guard<std::mutex> lock(clockMutex());
    // The source runs with the mutex held, so it must not call readClock or setClockSource.
    if (source()) return source()();
  }
  return clockReadingAt(static_cast<int64_t>(std::time(nullptr)));
}

void setClockSource(ClockSource s) {
  std::lock_guard<std::mutex> lock(clockMutex());
  source() = std::move(s);
}

}  // namespace engine
