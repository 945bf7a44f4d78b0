#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One glyph's coverage, placed relative to the pen on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                        // pen to the bitmap's left column, in pixels
  int top = 0;                         // baseline up to the bitmap's top row, in pixels
  float advance = 0;                   // pen movement after the glyph
  std::vector<std::uint8_t> coverage;  // width * height, rows top first
};

struct FontMetrics {
  float lineHeight = 0;  // baseline to baseline
  float ascent = 0;      // line top down to the baseline
};

// Measures and draws text for labels. Fonts are named as game code names
// them; sizes are in pixels (one design point each). Used on the game thread.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;

  virtual FontMetrics metrics(const std::string& font, float size) = 0;
  virtual float advance(const std::string& font, float size, char32_t codePoint) = 0;
  // The glyph that draws the code point in the font, from the fallback font
  // when the font lacks it. The reference stays valid while the rasteriser lives.
  virtual const GlyphBitmap& glyph(const std::string& font, float size, char32_t codePoint) = 0;
  // Whether the font itself (not the fallback) has the code point.
  virtual bool hasGlyph(const std::string& font, char32_t codePoint) = 0;

  // The rasteriser labels use. The start-up installs one (FreeType over the
  // font table; tests a fixed-metrics one). Until then a FreeType rasteriser
  // over an empty font table stands in, which draws nothing.
  static TextRasterizer& shared();
  static void setShared(std::shared_ptr<TextRasterizer> rasterizer);
};

}  // namespace engine
