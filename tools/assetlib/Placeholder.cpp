#include "tools/assetlib/Placeholder.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/base/Log.h"
#include "tools/assetlib/FreeTypeLibrary.h"

namespace assetlib {
namespace {

struct KindLook {
  double hue;  // degrees
  double saturation;
  double value;
};

const std::map<std::string, KindLook>& kindLooks() {
  static const std::map<std::string, KindLook> s_looks = {
      {"background", {210, 0.45, 0.70}}, {"panel", {35, 0.45, 0.85}},    {"button", {130, 0.65, 0.80}},
      {"icon", {280, 0.55, 0.85}},       {"bar", {50, 0.85, 0.95}},      {"frame", {200, 0.30, 0.45}},
      {"digits", {0, 0.0, 0.95}},        {"picture", {330, 0.55, 0.90}}, {"effect", {20, 0.90, 1.00}},
      {"other", {0, 0.0, 0.60}},
  };
  return s_looks;
}

struct Rgb {
  double r, g, b;
};

Rgb fromHsv(double h, double s, double v) {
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

uint32_t nameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// The kind's colour, turned a little by the name so that neighbours differ.
Rgb colourFor(const std::string& name, const std::string& kind) {
  auto it = kindLooks().find(kind);
  KindLook look = it == kindLooks().end() ? kindLooks().at("other") : it->second;
  uint32_t h = nameHash(name);
  double hue = look.hue + static_cast<double>(h % 41) - 20.0;
  double value = std::clamp(look.value + (static_cast<double>((h >> 8) % 21) - 10.0) / 100.0, 0.0, 1.0);
  return fromHsv(hue, look.saturation, value);
}

void setColour(cairo_t* cr, const Rgb& c, double scale = 1.0, double alpha = 1.0) {
  cairo_set_source_rgba(cr, std::min(1.0, c.r * scale), std::min(1.0, c.g * scale),
                        std::min(1.0, c.b * scale), alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void drawShape(cairo_t* cr, double x, double y, double w, double h, const std::string& kind, const Rgb& c,
               uint32_t hash) {
  double m = std::min(w, h);
  double line = std::max(1.0, m / 24);
  cairo_set_line_width(cr, line);
  if (kind == "background") {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r * 1.2, c.g * 1.2, c.b * 1.2);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.6, c.g * 0.6, c.b * 0.6);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Diagonal stripes make scrolling and scaling visible.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColour(cr, c, 1.4, 0.25);
    cairo_set_line_width(cr, std::max(2.0, m / 30));
    double step = std::max(16.0, m / 6);
    for (double d = -h; d < w; d += step) {
      cairo_move_to(cr, x + d, y + h);
      cairo_line_to(cr, x + d + h, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  } else if (kind == "panel") {
    roundedRect(cr, x + line, y + line, w - 2 * line, h - 2 * line, m / 8);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    setColour(cr, c, 0.5);
    cairo_set_line_width(cr, line * 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + m / 8, y + line * 2, w - m / 4, std::max(line * 2, h / 8));
    setColour(cr, c, 0.75);
    cairo_fill(cr);
  } else if (kind == "button") {
    roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, h / 2.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, c.r * 1.3), std::min(1.0, c.g * 1.3),
                                     std::min(1.0, c.b * 1.3));
    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.7, c.g * 0.7, c.b * 0.7);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, c, 0.4);
    cairo_stroke(cr);
  } else if (kind == "icon") {
    cairo_arc(cr, x + w / 2, y + h / 2, m / 2 - line, 0, 2 * M_PI);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    setColour(cr, c, 0.45);
    cairo_set_line_width(cr, line * 1.5);
    cairo_stroke(cr);
  } else if (kind == "bar") {
    roundedRect(cr, x, y, w, h, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w, y);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r * 0.8, c.g * 0.6, c.b * 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  } else if (kind == "frame") {
    roundedRect(cr, x + line, y + line, w - 2 * line, h - 2 * line, h / 2);
    setColour(cr, c, 1.0, 0.35);
    cairo_fill_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, line * 2);
    cairo_stroke(cr);
  } else if (kind == "picture") {
    roundedRect(cr, x + line, y + line, w - 2 * line, h - 2 * line, m / 6);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_move_to(cr, x + w / 2, y + h * 0.15);
    cairo_line_to(cr, x + w * 0.85, y + h / 2);
    cairo_line_to(cr, x + w / 2, y + h * 0.85);
    cairo_line_to(cr, x + w * 0.15, y + h / 2);
    cairo_close_path(cr);
    setColour(cr, c, 0.6);
    cairo_fill(cr);
  } else if (kind == "effect") {
    int points = 5 + static_cast<int>(hash % 4);
    double cx = x + w / 2, cy = y + h / 2;
    for (int i = 0; i < points * 2; ++i) {
      double r = (i % 2 ? 0.22 : 0.48) * m;
      double a = M_PI * i / points - M_PI / 2;
      cairo_line_to(cr, cx + r * std::cos(a) * w / m, cy + r * std::sin(a) * h / m);
    }
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
  } else {
    cairo_rectangle(cr, x + line / 2, y + line / 2, w - line, h - line);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    setColour(cr, c, 0.4);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    setColour(cr, c, 0.7);
    cairo_stroke(cr);
  }
}

}  // namespace

bool isImageKind(const std::string& kind) { return kindLooks().count(kind) != 0; }

Painter::Painter() = default;

Painter::~Painter() {
  if (m_font) cairo_font_face_destroy(m_font);
}

bool Painter::loadLabelFont(const std::string& fontFile) {
  FT_Library library = freeTypeLibrary();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    ENGINE_LOG_WARNING("label font \"%s\" does not load; placeholders go without their names",
                       fontFile.c_str());
    return false;
  }
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  static const cairo_user_data_key_t s_faceKey = {};
  // The face goes when Cairo lets go of the font face, which may be after this painter.
  if (cairo_font_face_set_user_data(font, &s_faceKey, face, [](void* f) {
        FT_Done_Face(static_cast<FT_Face>(f));
      }) != CAIRO_STATUS_SUCCESS) {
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
    size = std::max(5.0, size * maxWidth / ext.x_advance);
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  double tx = cx - ext.x_advance / 2;
  double ty = cy - (ext.y_bearing + ext.height / 2);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, std::max(1.5, size / 6));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Painter::draw(cairo_t* cr, double x, double y, double w, double h, const std::string& name,
                   const std::string& kind, const std::string& chars) const {
  Rgb c = colourFor(name, kind);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  if (kind == "digits" && !chars.empty()) {
    // One cell per character, the character large, so atlas labels read back.
    double cell = w / static_cast<double>(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
      double cx = x + cell * static_cast<double>(i);
      roundedRect(cr, cx + 1, y + 1, cell - 2, h - 2, std::min(cell, h) / 6);
      setColour(cr, fromHsv(static_cast<double>(i) * 360.0 / static_cast<double>(chars.size()), 0.5, 0.8),
                1.0, 0.5);
      cairo_fill(cr);
      label(cr, cx + cell / 2, y + h / 2, cell * 0.9, h * 0.7, std::string(1, chars[i]));
    }
    cairo_restore(cr);
    return;
  }
  drawShape(cr, x, y, w, h, kind, c, nameHash(name));
  double size = std::clamp(std::min(h * 0.22, w * 0.2), 6.0, 28.0);
  label(cr, x + w / 2, y + h / 2, w * 0.92, size, baseName(name));
  cairo_restore(cr);
}

}  // namespace assetlib
