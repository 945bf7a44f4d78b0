/*
 * Turns a finished layout into pixels in two steps. renderTextCoverage sizes a bitmap and blits
 * each glyph's coverage at its rounded pen position; renderTextImage then puts that coverage into
 * the alpha of white pixels. A layout without lines, or with a side of 0, gives empty coverage and
 * so an empty image.
 */
#include "engine/label/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/label/TextLayout.h"
#include "engine/label/TextRasterizer.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Overlapping glyph edges keep the stronger coverage, so no seam darkens.
void blit(const GlyphBitmap& glyph, int left, int top, AlphaBitmap& out) {
  // Clips the glyph to the bitmap: with left = -2 and a glyph 5 wide, x runs from 0 to 2 and src
  // starts at column 2.
  const int x0 = std::max(0, left);
  const int x1 = std::min(out.width, left + glyph.width);
  const int y0 = std::max(0, top);
  const int y1 = std::min(out.height, top + glyph.height);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* src = glyph.coverage.data() + std::size_t(y - top) * glyph.width + (x0 - left);
    std::uint8_t* dst = out.coverage.data() + std::size_t(y) * out.width + x0;
    for (int x = x0; x < x1; ++x, ++src, ++dst) *dst = std::max(*dst, *src);
  }
}

// Pixels for a content side, at most the largest picture a texture takes.
int pixelsFor(float side) {
  // Written as a negation so that NaN gives 0 too.
  if (!(side > 0)) return 0;
  if (side > static_cast<float>(Image::kMaxSide)) {
    ENGINE_LOG_WARNING("text of %g pixels is cut to %d", side, Image::kMaxSide);
    return Image::kMaxSide;
  }
  return static_cast<int>(std::ceil(side));
}

}  // namespace

AlphaBitmap renderTextCoverage(const TextLayout& layout, TextRasterizer& rasterizer) {
  AlphaBitmap out;
  if (layout.empty()) return out;
  out.width = pixelsFor(layout.width());
  out.height = pixelsFor(layout.height());
  out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
  for (const TextLine& line : layout.lines()) {
    // Rounded once per line, so that its glyphs all stand on the same pixel row.
    const int baseline = static_cast<int>(std::lround(line.baseline));
    for (const PlacedGlyph& placed : line.glyphs) {
      const GlyphBitmap& glyph = rasterizer.glyph(layout.fontName(), layout.fontSize(), placed.codePoint);
      if (glyph.coverage.empty()) continue;
      const int pen = static_cast<int>(std::lround(line.x + placed.x));
      // glyph.top counts upward while rows count downward: baseline 20 with top 15 starts at row
      // 5.
      blit(glyph, pen + glyph.left, baseline - glyph.top, out);
    }
  }
  return out;
}

Image renderTextImage(const TextLayout& layout, TextRasterizer& rasterizer) {
  Image image;
  const AlphaBitmap bitmap = renderTextCoverage(layout, rasterizer);
  if (bitmap.coverage.empty()) return image;
  std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4, 255);
  for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) rgba[i * 4 + 3] = bitmap.coverage[i];
  image.initWithRawData(std::move(rgba), bitmap.width, bitmap.height, true);
  return image;
}

}  // namespace engine
