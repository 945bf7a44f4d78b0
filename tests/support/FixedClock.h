#pragma once

#include <cstdint>

#include "engine/base/Clock.h"

namespace enginetest {

// Installs a clock that reads a set time (in the local time zone) while it
// lives; restores the system clock at the end.
class FixedClock {
 public:
  explicit FixedClock(int64_t secondsSinceEpoch);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void set(int64_t secondsSinceEpoch) { m_seconds = secondsSinceEpoch; }
  void advance(int64_t seconds) { m_seconds += seconds; }
  int64_t seconds() const { return m_seconds; }

 private:
  int64_t m_seconds;
};

}  // namespace enginetest
