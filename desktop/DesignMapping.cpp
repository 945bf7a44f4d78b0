/*
 * Converts design points to frame pixels with one scale and two centring margins.
 */
#include "desktop/DesignMapping.h"

#include <algorithm>

namespace desktop {

FramePoint designToFrame(float x, float y, FrameSize design, FrameSize frame) {
  if (design.width <= 0 || design.height <= 0) design = frame;
  // Both sizes are empty: returning here avoids a division by zero.
  if (design.width <= 0 || design.height <= 0) return {x, y};
  // A 568x320 design in a 1136x768 frame gives min(2, 2.4) = 2, margins 0 and 64, and (0, 0) maps
  // to (0, 704).
  float scale = std::min(static_cast<float>(frame.width) / static_cast<float>(design.width),
                         static_cast<float>(frame.height) / static_cast<float>(design.height));
  float offsetX = (static_cast<float>(frame.width) - scale * static_cast<float>(design.width)) / 2;
  float offsetY = (static_cast<float>(frame.height) - scale * static_cast<float>(design.height)) / 2;
  return {offsetX + x * scale, static_cast<float>(frame.height) - (offsetY + y * scale)};
}

}  // namespace desktop
