#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Image;
class TextLayout;
class TextRasterizer;

// 8-bit coverage, rows top first.
struct AlphaBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// Draws a laid-out text at one pixel per point into a bitmap of the
// layout's content size (rounded up); glyphs past its edges are cut. Use the
// rasteriser the layout was made with.
AlphaBitmap renderTextCoverage(const TextLayout& layout, TextRasterizer& rasterizer);

// The same as a white RGBA picture with alpha = coverage, ready for a label
// texture in any pixel format. An empty text gives an empty image.
Image renderTextImage(const TextLayout& layout, TextRasterizer& rasterizer);

}  // namespace engine
