/*
 * Answers measurements from the size alone and builds each glyph block on its first request. The
 * cache key is the size and whether the character is blank, so all visible characters of a size
 * share one bitmap.
 */
#include "engine/label/FixedMetricsRasterizer.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kAdvance = 0.5f;
constexpr float kAscent = 0.8f;

bool isBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == 0x3000; }

}  // namespace

FontMetrics FixedMetricsRasterizer::metrics(const std::string&, float size) {
  return FontMetrics{size, size * kAscent};
}

float FixedMetricsRasterizer::advance(const std::string&, float size, char32_t) { return size * kAdvance; }

const GlyphBitmap& FixedMetricsRasterizer::glyph(const std::string&, float size, char32_t codePoint) {
  const bool blank = isBlank(codePoint);
  auto [it, added] = m_glyphs.try_emplace({size, blank});
  GlyphBitmap& g = it->second;
  if (added) {
    g.advance = size * kAdvance;
    // A blank keeps its advance but gets no pixels; at size 10 another character gets a 5 x 8
    // block.
    if (!blank) {
      g.width = static_cast<int>(std::lround(size * kAdvance));
      g.height = static_cast<int>(std::lround(size * kAscent));
      g.top = g.height;
      g.coverage.assign(std::size_t(g.width) * std::size_t(g.height), 255);
    }
  }
  return g;
}

bool FixedMetricsRasterizer::hasGlyph(const std::string&, char32_t) { return true; }

}  // namespace engine
