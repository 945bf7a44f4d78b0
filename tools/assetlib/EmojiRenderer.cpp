#include "tools/assetlib/EmojiRenderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "tools/assetlib/FreeTypeLibrary.h"

namespace assetlib {
namespace {

FT_Face faceOf(void* p) { return static_cast<FT_Face>(p); }

}  // namespace

EmojiRenderer::~EmojiRenderer() {
  if (m_face) FT_Done_Face(faceOf(m_face));
}

bool EmojiRenderer::load(const std::string& fontFile) {
  FT_Library library = freeTypeLibrary();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    ENGINE_LOG_ERROR("emoji font %s does not load", fontFile.c_str());
    return false;
  }
  // A bitmap emoji font has fixed strikes only; take the largest.
  if (face->num_fixed_sizes < 1) {
    ENGINE_LOG_ERROR("emoji font %s has no bitmap strike", fontFile.c_str());
    FT_Done_Face(face);
    return false;
  }
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    if (face->available_sizes[i].height > face->available_sizes[best].height) best = i;
  }
  if (FT_Select_Size(face, best) != 0) {
    ENGINE_LOG_ERROR("emoji font %s: strike %d cannot be selected", fontFile.c_str(), best);
    FT_Done_Face(face);
    return false;
  }
  if (m_face) FT_Done_Face(faceOf(m_face));
  m_face = face;
  return true;
}

bool EmojiRenderer::hasGlyph(uint32_t codePoint) const {
  return m_face && FT_Get_Char_Index(faceOf(m_face), codePoint) != 0;
}

bool EmojiRenderer::draw(cairo_t* cr, double x, double y, double w, double h, uint32_t codePoint) const {
  if (!m_face) return false;
  FT_Face face = faceOf(m_face);
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return false;
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return false;

  // FreeType's BGRA is premultiplied, byte for byte Cairo's ARGB32 on a little-endian machine.
  int bw = static_cast<int>(bitmap.width);
  int bh = static_cast<int>(bitmap.rows);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bw);
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * bh);
  for (int row = 0; row < bh; ++row) {
    std::memcpy(&pixels[static_cast<size_t>(row) * stride],
                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(bw) * 4);
  }
  cairo_surface_t* glyph =
      cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, bw, bh, stride);
  double scale = std::min(w / bw, h / bh);
  cairo_save(cr);
  cairo_translate(cr, x + (w - bw * scale) / 2, y + (h - bh * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, glyph, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(glyph);
  return true;
}

}  // namespace assetlib
