#pragma once

#include <memory>
#include <string>

#include "engine/label/TextRasterizer.h"

namespace engine {

class FontTable;

// FreeType over the font table. Glyphs are cached per (font file, size,
// code point); a code point the label's font lacks is drawn from the
// fallback font. A font file FreeType refuses is logged once and replaced by
// the fallback font.
class FreeTypeRasterizer : public TextRasterizer {
 public:
  explicit FreeTypeRasterizer(std::shared_ptr<const FontTable> fonts);
  ~FreeTypeRasterizer() override;
  FreeTypeRasterizer(const FreeTypeRasterizer&) = delete;
  FreeTypeRasterizer& operator=(const FreeTypeRasterizer&) = delete;

  FontMetrics metrics(const std::string& font, float size) override;
  float advance(const std::string& font, float size, char32_t codePoint) override;
  const GlyphBitmap& glyph(const std::string& font, float size, char32_t codePoint) override;
  bool hasGlyph(const std::string& font, char32_t codePoint) override;

  // The font file whose glyph draws the code point in the font; empty when
  // no font file loads.
  std::string glyphSourceFile(const std::string& font, char32_t codePoint);
  // Frees the cached glyphs (references from glyph() become invalid).
  void purgeGlyphs();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
