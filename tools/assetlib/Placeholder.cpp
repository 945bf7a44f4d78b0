/*
 * Paints placeholder pictures with Cairo: the kind picks a base colour and a shape function from
 * one table, and the picture's name shifts that colour and supplies the label. Painter::draw packs
 * the rectangle, colour and name hash into a Shape, clips to the rectangle and passes the Shape to
 * the kind's function; digit strips it draws itself, cell by cell. Text goes through
 * Painter::label, which draws nothing until loadLabelFont has succeeded, so the font has to be
 * loaded first.
 */
#include "tools/assetlib/Placeholder.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/base/Log.h"
#include "tools/assetlib/FreeTypeLibrary.h"
#include "tools/assetlib/NameHash.h"

namespace assetlib {
namespace {

struct Rgb {
  double r, g, b;
};

// Where and in what colour one placeholder is drawn.
struct Shape {
  cairo_t* cr;
  double x, y, w, h;
  double m;     // the shorter side
  double line;  // outline width
  Rgb c;
  uint32_t hash;
};

void setColour(const Shape& s, double scale = 1.0, double alpha = 1.0) {
  cairo_set_source_rgba(s.cr, std::min(1.0, s.c.r * scale), std::min(1.0, s.c.g * scale),
                        std::min(1.0, s.c.b * scale), alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Capping the radius at half of each side keeps the corner arcs from crossing; a radius of h / 2
  // on a wide box gives a pill.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path Cairo would join an earlier current point to the first arc. The
  // straight edges need no calls, since each arc is joined to the end of the one before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Fills the current path with a gradient between two shades of the colour.
void fillGradient(const Shape& s, double x1, double y1, double from, double to, bool preserve = false) {
  // The gradient runs from the shape's top left to (x1, y1), so the caller's end point sets its
  // direction: (x, y + h) runs down, (x + w, y) runs right.
  cairo_pattern_t* g = cairo_pattern_create_linear(s.x, s.y, x1, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, s.c.r * from), std::min(1.0, s.c.g * from),
                                   std::min(1.0, s.c.b * from));
  cairo_pattern_add_color_stop_rgb(g, 1, std::min(1.0, s.c.r * to), std::min(1.0, s.c.g * to),
                                   std::min(1.0, s.c.b * to));
  cairo_set_source(s.cr, g);
  // With preserve the path survives the fill and the caller can stroke it as an outline.
  preserve ? cairo_fill_preserve(s.cr) : cairo_fill(s.cr);
  // The context keeps its own reference to the pattern, so this one can go.
  cairo_pattern_destroy(g);
}

void drawBackground(const Shape& s) {
  cairo_rectangle(s.cr, s.x, s.y, s.w, s.h);
  fillGradient(s, s.x, s.y + s.h, 1.2, 0.6);
  // Diagonal stripes make scrolling and scaling visible.
  setColour(s, 1.4, 0.25);
  cairo_set_line_width(s.cr, std::max(2.0, s.m / 30));
  double step = std::max(16.0, s.m / 6);
  // Each stripe climbs h to the right, so starting at -h covers the top left corner. The parts
  // outside the rectangle are cut off by the clip set in draw.
  for (double d = -s.h; d < s.w; d += step) {
    cairo_move_to(s.cr, s.x + d, s.y + s.h);
    cairo_line_to(s.cr, s.x + d + s.h, s.y);
  }
  cairo_stroke(s.cr);
}

void drawPanel(const Shape& s) {
  // The path is inset by one line width and stroked two wide; half the stroke falls outside the
  // path, so the border ends exactly at the rectangle's edge.
  roundedRect(s.cr, s.x + s.line, s.y + s.line, s.w - 2 * s.line, s.h - 2 * s.line, s.m / 8);
  setColour(s);
  cairo_fill_preserve(s.cr);
  setColour(s, 0.5);
  cairo_set_line_width(s.cr, s.line * 2);
  cairo_stroke(s.cr);
  cairo_rectangle(s.cr, s.x + s.m / 8, s.y + s.line * 2, s.w - s.m / 4, std::max(s.line * 2, s.h / 8));
  setColour(s, 0.75);
  cairo_fill(s.cr);
}

void drawButton(const Shape& s) {
  // Inset by half a line, because the stroke below uses the width that draw has set, which is
  // s.line.
  roundedRect(s.cr, s.x + s.line / 2, s.y + s.line / 2, s.w - s.line, s.h - s.line, s.h / 2.5);
  fillGradient(s, s.x, s.y + s.h, 1.3, 0.7, true);
  setColour(s, 0.4);
  cairo_stroke(s.cr);
}

void drawIcon(const Shape& s) {
  // The outline reaches 0.75 of a line beyond this radius and so stays inside: for a 48 pixel icon
  // the line is 2, the radius 22 and the outer edge 23.5 of 24.
  cairo_arc(s.cr, s.x + s.w / 2, s.y + s.h / 2, s.m / 2 - s.line, 0, 2 * M_PI);
  setColour(s);
  cairo_fill_preserve(s.cr);
  setColour(s, 0.45);
  cairo_set_line_width(s.cr, s.line * 1.5);
  cairo_stroke(s.cr);
}

void drawBar(const Shape& s) {
  roundedRect(s.cr, s.x, s.y, s.w, s.h, s.h / 2);
  fillGradient(s, s.x + s.w, s.y, 0.6, 1.0);
}

void drawFrame(const Shape& s) {
  roundedRect(s.cr, s.x + s.line, s.y + s.line, s.w - 2 * s.line, s.h - 2 * s.line, s.h / 2);
  // The body is translucent, so what lies under the frame shows through; the outline is opaque.
  setColour(s, 1.0, 0.35);
  cairo_fill_preserve(s.cr);
  setColour(s);
  cairo_set_line_width(s.cr, s.line * 2);
  cairo_stroke(s.cr);
}

void drawPicture(const Shape& s) {
  roundedRect(s.cr, s.x + s.line, s.y + s.line, s.w - 2 * s.line, s.h - 2 * s.line, s.m / 6);
  setColour(s);
  cairo_fill(s.cr);
  cairo_move_to(s.cr, s.x + s.w / 2, s.y + s.h * 0.15);
  cairo_line_to(s.cr, s.x + s.w * 0.85, s.y + s.h / 2);
  cairo_line_to(s.cr, s.x + s.w / 2, s.y + s.h * 0.85);
  cairo_line_to(s.cr, s.x + s.w * 0.15, s.y + s.h / 2);
  cairo_close_path(s.cr);
  setColour(s, 0.6);
  cairo_fill(s.cr);
}

void drawEffect(const Shape& s) {
  // Five to eight points, picked by the name: a hash of 10 leaves 2, which makes 7 points and 14
  // corners.
  int points = 5 + static_cast<int>(s.hash % 4);
  double cx = s.x + s.w / 2, cy = s.y + s.h / 2;
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the outer and the inner radius, starting with an outer one at the
    // top.
    double r = (i % 2 ? 0.22 : 0.48) * s.m;
    double a = M_PI * i / points - M_PI / 2;
    // The factors w / m and h / m stretch the star to the rectangle: at 200 by 100 the outer
    // radius is 96 across and 48 down. The first call has no current point and acts as a move.
    cairo_line_to(s.cr, cx + r * std::cos(a) * s.w / s.m, cy + r * std::sin(a) * s.h / s.m);
  }
  cairo_close_path(s.cr);
  setColour(s);
  cairo_fill(s.cr);
}

// Also serves unknown kinds and digit strips that come without characters.
void drawOther(const Shape& s) {
  cairo_rectangle(s.cr, s.x + s.line / 2, s.y + s.line / 2, s.w - s.line, s.h - s.line);
  setColour(s);
  cairo_fill_preserve(s.cr);
  setColour(s, 0.4);
  cairo_stroke(s.cr);
  cairo_move_to(s.cr, s.x, s.y);
  cairo_line_to(s.cr, s.x + s.w, s.y + s.h);
  cairo_move_to(s.cr, s.x + s.w, s.y);
  cairo_line_to(s.cr, s.x, s.y + s.h);
  setColour(s, 0.7);
  cairo_stroke(s.cr);
}

// A red cross on a clear ground: a mark, not a picture, so its colour stays put.
void drawCross(const Shape& s) {
  // The round caps add half the line width, 0.08 m, beyond the ends, so an inset of 0.15 m keeps
  // them inside the rectangle.
  const double inset = s.m * 0.15;
  cairo_set_line_cap(s.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(s.cr, s.m * 0.16);
  cairo_move_to(s.cr, s.x + inset, s.y + inset);
  cairo_line_to(s.cr, s.x + s.w - inset, s.y + s.h - inset);
  cairo_move_to(s.cr, s.x + s.w - inset, s.y + inset);
  cairo_line_to(s.cr, s.x + inset, s.y + s.h - inset);
  cairo_set_source_rgb(s.cr, 0.86, 0.08, 0.08);
  cairo_stroke(s.cr);
}

// A plain black fill without a label: an overlay's picture, stretched and
// turned, must show nothing of its own.
void drawFill(const Shape& s) {
  cairo_rectangle(s.cr, s.x, s.y, s.w, s.h);
  cairo_set_source_rgb(s.cr, 0, 0, 0);
  cairo_fill(s.cr);
}

// Each kind's colour (hue in degrees, saturation, value) and shape. Digit
// strips are drawn cell by cell by the painter itself.
struct KindLook {
  double hue, saturation, value;
  // Called with the clip and line width already set; it may change the context's state freely, as
  // draw restores it afterwards.
  void (*draw)(const Shape&);
};

// The keys are the kinds that isImageKind accepts. The "other" entry must stay, since draw falls
// back on it with at(), which throws when the key is absent.
const std::map<std::string, KindLook>& kindLooks() {
  static const std::map<std::string, KindLook> s_looks = {
      {"background", {210, 0.45, 0.70, drawBackground}},
      {"panel", {35, 0.45, 0.85, drawPanel}},
      {"button", {130, 0.65, 0.80, drawButton}},
      {"icon", {280, 0.55, 0.85, drawIcon}},
      {"bar", {50, 0.85, 0.95, drawBar}},
      {"frame", {200, 0.30, 0.45, drawFrame}},
      {"digits", {0, 0.0, 0.95, drawOther}},
      {"picture", {330, 0.55, 0.90, drawPicture}},
      {"effect", {20, 0.90, 1.00, drawEffect}},
      {"other", {0, 0.0, 0.60, drawOther}},
      {"cross", {0, 0.9, 0.86, drawCross}},
      {"fill", {0, 0.0, 0.0, drawFill}},
  };
  return s_looks;
}

Rgb fromHsv(double h, double s, double v) {
  // fmod keeps the sign of its argument, so 360 is added and the remainder taken again: -20
  // becomes 340, then 5.67 sixths of the circle, which lands in the last case.
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  int i = static_cast<int>(h);
  double f = h - i;
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// A path that ends in a slash gives an empty name, for which label draws nothing.
std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool isImageKind(const std::string& kind) { return kindLooks().count(kind) != 0; }

Painter::Painter() = default;

Painter::~Painter() {
  if (m_font) cairo_font_face_destroy(m_font);
}

// A failure leaves m_font as it was, so a font loaded earlier stays in use.
bool Painter::loadLabelFont(const std::string& fontFile) {
  FT_Library library = freeTypeLibrary();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    ENGINE_LOG_WARNING("label font \"%s\" does not load; placeholders go without their names",
                       fontFile.c_str());
    return false;
  }
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Cairo identifies user data by the key's address, not its content, hence a static object.
  static const cairo_user_data_key_t s_faceKey = {};
  // The face goes when Cairo lets go of the font face, which may be after this painter.
  if (cairo_font_face_set_user_data(font, &s_faceKey, face, [](void* f) {
        FT_Done_Face(static_cast<FT_Face>(f));
      }) != CAIRO_STATUS_SUCCESS) {
    // The callback was not attached, so the face has to be closed by hand, after the font face
    // that refers to it.
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    return false;
  }
  if (m_font) cairo_font_face_destroy(m_font);
  m_font = font;
  return true;
}

void Painter::label(cairo_t* cr, double cx, double cy, double maxWidth, double size,
                    const std::string& text) const {
  if (text.empty() || maxWidth <= 0 || !m_font) return;
  cairo_save(cr);
  cairo_set_font_face(cr, m_font);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  if (ext.x_advance > maxWidth) {
    // Shrinks in proportion: size 28 with an advance of 140 and room for 92 becomes 18.4. At the
    // floor of 5 a long text can still be wider than maxWidth.
    size = std::max(5.0, size * maxWidth / ext.x_advance);
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  double tx = cx - ext.x_advance / 2;
  // y_bearing runs from the baseline to the top of the ink and is negative above it: with -20 and
  // a height of 20 the baseline lands 10 below cy, which centres the ink.
  double ty = cy - (ext.y_bearing + ext.height / 2);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, std::max(1.5, size / 6));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline goes first and the fill covers its inner half, so the letters keep their full
  // weight.
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Painter::draw(cairo_t* cr, double x, double y, double w, double h, const std::string& name,
                   const std::string& kind, const std::string& chars, const std::string& title,
                   const std::vector<std::string>& drawnAs) const {
  auto it = kindLooks().find(kind);
  const KindLook& look = it == kindLooks().end() ? kindLooks().at("other") : it->second;
  // The name turns the kind's colour a little, so that neighbours differ.
  uint32_t hash = nameHash(name);
  // The shift is -20 to 20 degrees here and -0.10 to 0.10 in value below, from other bits of the
  // hash. A hash of 4660 turns a panel's hue from 35 to 42 and its value from 0.85 to 0.93.
  double hue = look.hue + static_cast<double>(hash % 41) - 20.0;
  double value = std::clamp(look.value + (static_cast<double>((hash >> 8) % 21) - 10.0) / 100.0, 0.0, 1.0);
  double m = std::min(w, h);
  Shape shape{cr, x, y, w, h, m, std::max(1.0, m / 24), fromHsv(hue, look.saturation, value), hash};

  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_line_width(cr, shape.line);
  if (kind == "digits" && !chars.empty()) {
    // One cell per character, the character large, so atlas labels read back.
    double cell = w / static_cast<double>(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
      double cx = x + cell * static_cast<double>(i);
      // One pixel is left free on each side, so neighbouring cells stand two apart.
      roundedRect(cr, cx + 1, y + 1, cell - 2, h - 2, std::min(cell, h) / 6);
      Rgb c = fromHsv(static_cast<double>(i) * 360.0 / static_cast<double>(chars.size()), 0.5, 0.8);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.5);
      cairo_fill(cr);
      // Cells count the bytes of chars; a drawnAs list of another length is ignored as a whole.
      const std::string shown = drawnAs.size() == chars.size() ? drawnAs[i] : std::string(1, chars[i]);
      label(cr, cx + cell / 2, y + h / 2, cell * 0.9, h * 0.7, shown);
    }
  } else if (kind == "fill") {
    look.draw(shape);
  } else {
    look.draw(shape);
    double size = std::clamp(std::min(h * 0.22, w * 0.2), 6.0, 28.0);
    if (title.empty()) {
      label(cr, x + w / 2, y + h / 2, w * 0.92, size, baseName(name));
    } else {
      // At 200 by 100 the title is 16 high, centred at 40, and the name 13.2 high, centred at 56.
      label(cr, x + w / 2, y + h * 0.4, w * 0.9, std::min(h * 0.16, w * 0.12), title);
      label(cr, x + w / 2, y + h * 0.4 + std::min(h * 0.16, w * 0.12), w * 0.92, size * 0.6, baseName(name));
    }
  }
  cairo_restore(cr);
}

}  // namespace assetlib
