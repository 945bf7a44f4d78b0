#pragma once

#include "desktop/RunnerApp.h"

namespace desktop {

struct FramePoint {
  float x = 0;
  float y = 0;
};

// Maps a design point (origin bottom left, y up) to frame pixels (origin top
// left, y down) through the show-all fit: the design area scaled uniformly to
// fit the frame, centred. A design size of (0, 0) is the frame size itself.
FramePoint designToFrame(float x, float y, FrameSize design, FrameSize frame);

}  // namespace desktop
