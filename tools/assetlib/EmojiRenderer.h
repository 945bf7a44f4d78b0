#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetlib {

// Draws single code points of a colour bitmap emoji font (a CBDT font with
// one fixed strike) scaled into a box.
class EmojiRenderer {
 public:
  EmojiRenderer() = default;
  ~EmojiRenderer();
  EmojiRenderer(const EmojiRenderer&) = delete;
  EmojiRenderer& operator=(const EmojiRenderer&) = delete;

  // False (with a log line) when the font cannot be loaded or has no colour strike.
  bool load(const std::string& fontFile);
  bool hasGlyph(uint32_t codePoint) const;

  // Draws the emoji centred in the box, keeping its proportions; false when
  // the font lacks it or it does not render.
  bool draw(cairo_t* cr, double x, double y, double w, double h, uint32_t codePoint) const;

 private:
  void* m_face = nullptr;  // FT_Face
};

}  // namespace assetlib
