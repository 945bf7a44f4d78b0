#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace assetlib {

// One emoji glyph turned and trimmed to its opaque bounds: the shape a board
// picture takes, drawn at any size with a single resampling.
class EmojiPicture {
 public:
  EmojiPicture(std::vector<unsigned char> pixels, int width, int height, int stride, double turnDegrees);
  ~EmojiPicture();
  EmojiPicture(const EmojiPicture&) = delete;
  EmojiPicture& operator=(const EmojiPicture&) = delete;

  // The trimmed bounds in the font's pixels; 0 x 0 when the glyph is clear.
  double width() const { return m_right - m_left; }
  double height() const { return m_bottom - m_top; }

  // Maps the trimmed bounds into the box, keeping the proportions, centred.
  void draw(cairo_t* cr, double x, double y, double w, double h) const;

 private:
  // Glyph pixels to the turned picture's pixels, whose bounds are trimmed.
  void turnInto(cairo_t* cr) const;

  std::vector<unsigned char> m_pixels;  // premultiplied ARGB32, the glyph as the font gives it
  cairo_surface_t* m_glyph = nullptr;
  double m_turn = 0;  // degrees, clockwise
  int m_side = 0;     // the square the turned glyph is measured in
  double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

// Draws single code points of a colour bitmap emoji font (a CBDT font with
// one fixed strike).
class EmojiRenderer {
 public:
  EmojiRenderer() = default;
  ~EmojiRenderer();
  EmojiRenderer(const EmojiRenderer&) = delete;
  EmojiRenderer& operator=(const EmojiRenderer&) = delete;

  // False (with a log line) when the font cannot be loaded or has no colour strike.
  bool load(const std::string& fontFile);
  bool hasGlyph(uint32_t codePoint) const;

  // The glyph turned clockwise by the angle and trimmed; null when the font
  // lacks it or it does not render.
  std::unique_ptr<EmojiPicture> picture(uint32_t codePoint, double turnDegrees = 0) const;

  // Draws the trimmed glyph centred in the box, keeping its proportions; false
  // when the font lacks it or it does not render.
  bool draw(cairo_t* cr, double x, double y, double w, double h, uint32_t codePoint) const;

 private:
  void* m_face = nullptr;  // FT_Face
};

}  // namespace assetlib
