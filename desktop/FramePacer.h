#pragma once

#include <chrono>

namespace desktop {

// Holds a windowed run to 60 frames a second and measures each frame's dt.
// With vsync the swap already waits; the pacer then only holds back displays
// faster than 60 Hz, waking a little early so as not to miss the next vblank.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(bool vsync);

  // Waits until the next frame is due and returns the seconds since the
  // previous one, at most kMaxDt so that a stall does not leap the game.
  double nextFrame();

  static constexpr double kInterval = 1.0 / 60.0;
  static constexpr double kMaxDt = 0.1;

 private:
  bool m_vsync;
  Clock::time_point m_last;
  Clock::time_point m_due;
};

}  // namespace desktop
