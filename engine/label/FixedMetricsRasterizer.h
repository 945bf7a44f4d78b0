#pragma once

#include <map>
#include <utility>

#include "engine/label/TextRasterizer.h"

namespace engine {

// A rasteriser with font-free metrics, for tests of layout and label
// fitting: every code point advances 0.5 x the size and a line is as high
// as the size, whatever the font. A glyph other than a space draws a solid
// block as wide as its advance, from the baseline up to the ascent
// (0.8 x the size).
class FixedMetricsRasterizer : public TextRasterizer {
 public:
  FontMetrics metrics(const std::string& font, float size) override;
  float advance(const std::string& font, float size, char32_t codePoint) override;
  const GlyphBitmap& glyph(const std::string& font, float size, char32_t codePoint) override;
  bool hasGlyph(const std::string& font, char32_t codePoint) override;

 private:
  std::map<std::pair<float, bool>, GlyphBitmap> m_glyphs;  // (size, blank)
};

}  // namespace engine
