#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetlib {

// Kinds a placeholder picture can show; each has its own shape and colour.
bool isImageKind(const std::string& kind);

// Draws labelled placeholder pictures. The label font is a TrueType file
// (the package's "Arial" font); without one the pictures go unlabelled, since
// the system's font lookup would make the output depend on the machine.
class Painter {
 public:
  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // False (with a log line) when the file cannot be loaded; labels then use the fallback.
  bool loadLabelFont(const std::string& fontFile);

  // Draws the placeholder of the named picture into the rectangle (pixels, y downward).
  // Digit strips draw one cell per character of chars, showing that
  // character, or the text at its place in drawnAs when drawnAs has one per
  // character. A title is written large across the picture, the name small under it.
  void draw(cairo_t* cr, double x, double y, double w, double h, const std::string& name,
            const std::string& kind, const std::string& chars = "", const std::string& title = "",
            const std::vector<std::string>& drawnAs = {}) const;

  // Writes text centred in the box, shrunk to fit its width, with a dark outline.
  void label(cairo_t* cr, double cx, double cy, double maxWidth, double size, const std::string& text) const;

  // The label font, or null when none loaded.
  cairo_font_face_t* fontFace() const { return m_font; }

 private:
  void* m_library = nullptr;  // FT_Library
  void* m_face = nullptr;     // FT_Face
  cairo_font_face_t* m_font = nullptr;
};

}  // namespace assetlib
