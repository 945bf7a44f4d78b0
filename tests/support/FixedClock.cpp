/*
 * Replaces the engine's clock source with one that reads m_seconds at each query, so set() and
 * advance() show at once.
 */
#include "tests/support/FixedClock.h"

namespace enginetest {

FixedClock::FixedClock(int64_t secondsSinceEpoch) : m_seconds(secondsSinceEpoch) {
  engine::setClockSource([this] { return engine::clockReadingAt(m_seconds); });
}

FixedClock::~FixedClock() { engine::setClockSource({}); }

}  // namespace enginetest
