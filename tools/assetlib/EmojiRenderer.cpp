/*
 * Loads a bitmap emoji font through FreeType and hands out its glyphs as Cairo pictures that can
 * be turned and scaled. The renderer copies a glyph's pixels into an EmojiPicture, which paints
 * itself once into a scratch square to find its visible bounds. Drawing later repeats the same
 * turn under an added scale, starting again from the font's own pixels. A font must be loaded
 * before any glyph can be found.
 */
#include "tools/assetlib/EmojiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "tools/assetlib/FreeTypeLibrary.h"

namespace assetlib {
namespace {

// Edge pixels fainter than this are left outside the trimmed bounds, so that
// the soft fringe of the glyph does not widen a picture's frame.
const unsigned kOpaqueAlpha = 24;

FT_Face faceOf(void* p) { return static_cast<FT_Face>(p); }

}  // namespace

EmojiPicture::EmojiPicture(std::vector<unsigned char> pixels, int width, int height, int stride,
                           double turnDegrees)
    : m_pixels(std::move(pixels)), m_turn(turnDegrees) {
  // The surface points into m_pixels and does not copy them, so the vector must not be resized
  // while the surface lives.
  m_glyph = cairo_image_surface_create_for_data(m_pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride);
  // Turned about its centre, the glyph stays inside a square of its diagonal.
  m_side = static_cast<int>(std::ceil(std::hypot(width, height))) + 2;
  // The two extra pixels leave room for soft edges: a 100 x 100 glyph has a diagonal of 141.4, so
  // the square is 142 + 2 = 144.
  cairo_surface_t* square = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_side, m_side);
  cairo_t* cr = cairo_create(square);
  turnInto(cr);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
  cairo_surface_flush(square);
  const unsigned char* data = cairo_image_surface_get_data(square);
  int squareStride = cairo_image_surface_get_stride(square);
  // The bounds start inside out, so the first opaque pixel sets all four. If right is still -1
  // afterwards, the glyph is clear and the bounds stay 0 x 0.
  int left = m_side, top = m_side, right = -1, bottom = -1;
  for (int y = 0; y < m_side; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * squareStride);
    for (int x = 0; x < m_side; ++x) {
      // Alpha is the top byte of the 32-bit pixel in ARGB32.
      if ((row[x] >> 24) < kOpaqueAlpha) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  cairo_surface_destroy(square);
  if (right >= 0) {
    m_left = left;
    m_top = top;
    // The right and bottom bounds are exclusive: columns 3 to 10 give a width of 11 - 3 = 8.
    m_right = right + 1;
    m_bottom = bottom + 1;
  }
}

// This runs before the members are destroyed, so the surface goes before the pixels it uses.
EmojiPicture::~EmojiPicture() { cairo_surface_destroy(m_glyph); }

// The last transform applies to the glyph first: its centre moves to the origin, it is turned
// there, then moved to the square's centre.
void EmojiPicture::turnInto(cairo_t* cr) const {
  double w = cairo_image_surface_get_width(m_glyph);
  double h = cairo_image_surface_get_height(m_glyph);
  cairo_translate(cr, m_side / 2.0, m_side / 2.0);
  cairo_rotate(cr, m_turn * M_PI / 180.0);  // y points down: a positive angle turns clockwise
  cairo_translate(cr, -w / 2, -h / 2);
  cairo_set_source_surface(cr, m_glyph, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
}

void EmojiPicture::draw(cairo_t* cr, double x, double y, double w, double h) const {
  if (width() <= 0 || height() <= 0) return;
  // The smaller ratio makes both sides fit: a 100 x 50 picture in a 60 x 60 box is scaled by 0.6
  // to 60 x 30 and moved down by 15.
  double scale = std::min(w / width(), h / height());
  cairo_save(cr);
  cairo_translate(cr, x + (w - width() * scale) / 2, y + (h - height() * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -m_left, -m_top);
  turnInto(cr);
  // The whole turned glyph is painted, so faint pixels outside the trimmed bounds can fall outside
  // the box unless the caller clips.
  cairo_paint(cr);
  cairo_restore(cr);
}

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
  // On equal heights the earlier strike is kept.
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    if (face->available_sizes[i].height > face->available_sizes[best].height) best = i;
  }
  if (FT_Select_Size(face, best) != 0) {
    ENGINE_LOG_ERROR("emoji font %s: strike %d cannot be selected", fontFile.c_str(), best);
    FT_Done_Face(face);
    return false;
  }
  // The old face is released only once the new one is ready, so a failed load leaves the renderer
  // as it was.
  if (m_face) FT_Done_Face(faceOf(m_face));
  m_face = face;
  return true;
}

bool EmojiRenderer::hasGlyph(uint32_t codePoint) const {
  return m_face && FT_Get_Char_Index(faceOf(m_face), codePoint) != 0;
}

std::unique_ptr<EmojiPicture> EmojiRenderer::picture(uint32_t codePoint, double turnDegrees) const {
  if (!m_face) return nullptr;
  FT_Face face = faceOf(m_face);
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // Index 0 is FreeType's sign for a missing glyph.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return nullptr;
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return nullptr;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // Only colour bitmaps pass; a glyph rendered to grey is refused.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return nullptr;

  // FreeType's BGRA is premultiplied, byte for byte Cairo's ARGB32 on a little-endian machine.
  int bw = static_cast<int>(bitmap.width);
  int bh = static_cast<int>(bitmap.rows);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bw);
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * bh);
  // The pixels are copied because the next loaded glyph overwrites the face's slot. They go row by
  // row, as the two strides can differ.
  for (int row = 0; row < bh; ++row) {
    std::memcpy(&pixels[static_cast<size_t>(row) * stride],
                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(bw) * 4);
  }
  return std::make_unique<EmojiPicture>(std::move(pixels), bw, bh, stride, turnDegrees);
}

bool EmojiRenderer::draw(cairo_t* cr, double x, double y, double w, double h, uint32_t codePoint) const {
  std::unique_ptr<EmojiPicture> p = picture(codePoint);
  if (!p || p->width() <= 0) return false;
  p->draw(cr, x, y, w, h);
  return true;
}

}  // namespace assetlib
