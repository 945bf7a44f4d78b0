/*
 * Sleeps out the rest of a frame against a steady clock and returns the measured time, wait
 * included, capped at 0.1 s.
 */
#include "desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace desktop {
namespace {

constexpr std::chrono::microseconds kVsyncSlack(2000);

FramePacer::Clock::duration seconds(double s) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

FramePacer::FramePacer(bool vsync)
    : m_vsync(vsync), m_last(Clock::now()), m_due(m_last + seconds(kInterval)) {}

double FramePacer::nextFrame() {
  Clock::time_point now = Clock::now();
  if (m_vsync) {
    // About 14.7 ms after the last frame: on a 144 Hz display the swap returns after some 6.9 ms
    // and the rest is slept, while at 60 Hz that moment has normally passed already.
    Clock::time_point early = m_last + seconds(kInterval) - kVsyncSlack;
    if (now < early) std::this_thread::sleep_until(early);
  } else {
    if (now < m_due) std::this_thread::sleep_until(m_due);
    // Behind by more than a frame: start afresh rather than run a burst.
    m_due = std::max(m_due, Clock::now() - seconds(kInterval)) + seconds(kInterval);
  }
  now = Clock::now();
  double dt = std::chrono::duration<double>(now - m_last).count();
  m_last = now;
  return std::min(dt, kMaxDt);
}

}  // namespace desktop
