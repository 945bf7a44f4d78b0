#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetlib/Manifest.h"

namespace assetlib {

// A bitmap font in the common text format ("info", "common", "page", "chars",
// "char" lines) with its one page: white glyphs with a dark outline, so a
// label's colour tints them. pageFile is written relative to the font's folder.
struct BitmapFont {
  std::string text;
  cairo_surface_t* page = nullptr;  // owned by the caller once made
};

// False when the face is null or a glyph cannot be measured.
bool makeBitmapFont(cairo_font_face_t* face, const BitmapFontItem& item, const std::string& pageFile,
                    BitmapFont& out);

}  // namespace assetlib
