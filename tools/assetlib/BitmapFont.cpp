/*
 * Turns a font face and a character list into one page image and the text that describes it. The
 * characters are first measured on a scratch surface, their cells are then arranged by the shelf
 * layout, and in a last pass each one is drawn in its cell while its "char" line is collected. The
 * characters, drawn strings, measured glyphs and boxes share one index, so they must stay in the
 * same order.
 */
#include "tools/assetlib/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Format.h"
#include "tools/assetlib/ShelfLayout.h"

namespace assetlib {
namespace {

const int kGap = 2;

struct Glyph {
  char id;
  std::string drawn;
  cairo_text_extents_t ext;
  int pad;
};

}  // namespace

bool makeBitmapFont(cairo_font_face_t* face, const BitmapFontItem& item, const std::string& pageFile,
                    BitmapFont& out) {
  if (!face) return false;
  // Measure on a scratch surface.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, item.size);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // A size of 30 gives 2 pixels; sizes below 24 give the minimum of 1.
  int pad = std::max(1, item.size / 12);  // room for the outline
  std::vector<Glyph> glyphs;
  std::vector<Box> sizes;
  std::string chars = item.chars;
  std::vector<std::string> drawn = item.drawnAs;
  // Without exactly one drawn string for each byte of chars, each byte is drawn as itself.
  if (drawn.size() != chars.size()) {
    drawn.clear();
    for (char c : chars) drawn.emplace_back(1, c);
  }
  // A space is added when missing, to both lists, as they are read with the same index below.
  if (chars.find(' ') == std::string::npos) {
    chars += ' ';
    drawn.emplace_back(" ");
  }
  for (size_t i = 0; i < chars.size(); ++i) {
    Glyph g{chars[i], drawn[i], {}, pad};
    cairo_text_extents(cr, g.drawn.c_str(), &g.ext);
    glyphs.push_back(g);
    // A glyph without ink, such as the space, gets an empty box: it is not drawn, but its line
    // still carries the advance.
    bool blank = g.ext.width <= 0 || g.ext.height <= 0;
    sizes.push_back({0, 0, blank ? 0 : static_cast<int>(std::ceil(g.ext.width)) + 2 * pad,
                     blank ? 0 : static_cast<int>(std::ceil(g.ext.height)) + 2 * pad});
  }
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);

  int width = chooseSheetWidth(sizes, kGap);
  ShelfLayout layout = layoutShelves(sizes, width, kGap);
  int height = std::max(1, layout.usedHeight);
  out.page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr = cairo_create(out.page);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, item.size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  int base = static_cast<int>(std::lround(font.ascent));
  std::string charLines;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    const Box& b = layout.boxes[i];
    int xoffset = 0;
    int yoffset = 0;
    if (b.width > 0) {
      // The glyph's ink goes at the cell's corner plus the pad; offsets place it on the pen.
      double originX = b.x + pad - g.ext.x_bearing;
      double originY = b.y + pad - g.ext.y_bearing;
      cairo_move_to(cr, originX, originY);
      cairo_text_path(cr, g.drawn.c_str());
      cairo_set_source_rgba(cr, 0.1, 0.1, 0.15, 0.9);
      // A stroke lies half on each side of the path, so twice the pad reaches just to the cell's
      // edge. The white fill afterwards covers the inner half.
      cairo_set_line_width(cr, pad * 2.0);
      cairo_stroke_preserve(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      xoffset = static_cast<int>(std::lround(g.ext.x_bearing)) - pad;
      // The bearing is negative for ink above the baseline: base 20, bearing -15 and pad 2 put the
      // cell 3 pixels below the line's top.
      yoffset = base + static_cast<int>(std::lround(g.ext.y_bearing)) - pad;
    }
    // The id goes through unsigned char so that bytes above 127 do not come out negative.
    charLines += engine::formatString(
        "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
        static_cast<unsigned char>(g.id), std::max(0, b.x), std::max(0, b.y), b.width, b.height, xoffset,
        yoffset, static_cast<int>(std::lround(g.ext.x_advance)));
  }
  cairo_destroy(cr);
  out.text = engine::formatString(
      "info face=\"label\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
      "padding=0,0,0,0 spacing=%d,%d\n"
      "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n"
      "page id=0 file=\"%s\"\n"
      "chars count=%zu\n",
      item.size, kGap, kGap, static_cast<int>(std::lround(font.height)), base, width, height,
      pageFile.c_str(), glyphs.size());
  out.text += charLines;
  return true;
}

}  // namespace assetlib
