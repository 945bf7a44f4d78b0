#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/RunnerApp.h"

namespace desktop {

// One frame's pixels, RGBA, the top row first.
struct FramePicture {
  FrameSize size;
  std::vector<uint8_t> rgba;

  // Reads the current GL framebuffer back (GL keeps the bottom row first).
  static FramePicture readBack(FrameSize size);
  // What a frame without GL shows: opaque black.
  static FramePicture cleared(FrameSize size);

  // Writes a PNG; a failure is logged and returns false.
  bool save(const std::string& path) const;
};

}  // namespace desktop
