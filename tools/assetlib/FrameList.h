#pragma once

#include <string>
#include <vector>

namespace assetlib {

// One frame of a sprite sheet. Rectangle in the picture's pixels, y downward;
// the offset is the trimmed rectangle's centre minus the untrimmed picture's
// centre, in pixels with y upward; the source size is the untrimmed size.
struct FrameRecord {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  int sourceWidth = 0, sourceHeight = 0;
};

// The frame list as property-list XML (the format assets/README.md describes).
// pictureFile is relative to the frame list's own folder.
std::string writeFrameList(const std::vector<FrameRecord>& frames, const std::string& pictureFile,
                           int pictureWidth, int pictureHeight);

}  // namespace assetlib
