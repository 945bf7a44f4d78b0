/*
 * Loads font files with FreeType, renders glyphs on demand and caches them. A font name leads to a
 * face id through the font table, and face, size and character to a cached bitmap; a miss picks
 * the face that has the character, sets its size and renders. Font names with the same file share
 * a face, and a face holds one current size, so the size must be set before a glyph or metric is
 * read. Lookups change the caches and take no lock.
 */
#include "engine/label/FreeTypeRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/label/FontTable.h"
#include "engine/label/TextLayout.h"

namespace engine {
namespace {

constexpr int kNoFace = -1;

struct Face {
  std::string file;
  FT_Face face = nullptr;  // null: FreeType refused the file
  // 0 matches no size from toFixed, whose smallest is 64, so the first use sets it.
  FT_F26Dot6 size = 0;     // the size last set on the face
};

// Sizes in 26.6 fixed point, from one pixel to the largest label size.
FT_F26Dot6 toFixed(float size) {
  // Written as a negation so that NaN also ends here; a size of 12.5 passes and gives 800.
  if (!(size >= 1)) return 64;
  return std::lround(std::min(size, kMaxFontSize) * 64.0f);
}

// (face, size, code point) in one word: 12 + 30 + 21 bits.
std::uint64_t glyphKey(int face, FT_F26Dot6 size, char32_t cp) {
  // The size starts at bit 21 and the face at bit 51; the highest code point, 0x10FFFF, fits below
  // them in 21 bits.
  return std::uint64_t(face) << 51 | (std::uint64_t(size) & 0x3FFFFFFF) << 21 | (cp & 0x1FFFFF);
}

}  // namespace

struct FreeTypeRasterizer::Impl {
  FT_Library library = nullptr;
  std::shared_ptr<const FontTable> fonts;
  std::vector<Face> faces;
  std::unordered_map<std::string, int> faceByFile;
  std::unordered_map<std::string, int> faceByFont;
  std::unordered_map<std::uint64_t, GlyphBitmap> glyphs;
  GlyphBitmap none;

  int faceForFile(const std::string& file) {
    if (file.empty()) return kNoFace;
    const auto it = faceByFile.find(file);
    // A refused file keeps its place with a null face, so it is neither opened nor logged again.
    if (it != faceByFile.end()) return faces[it->second].face != nullptr ? it->second : kNoFace;
    Face face;
    face.file = file;
    const FT_Error error = library != nullptr ? FT_New_Face(library, file.c_str(), 0, &face.face) : -1;
    if (error != 0) {
      face.face = nullptr;
      ENGINE_LOG_WARNING("FreeType cannot load the font file %s (error %d); the fallback font is used",
                         file.c_str(), error);
    }
    const int id = static_cast<int>(faces.size());
    faces.push_back(face);
    faceByFile[file] = id;
    return face.face != nullptr ? id : kNoFace;
  }

  int fallbackFace() { return faceForFile(fonts->fallbackFile()); }

  // The face of a font name: its own file, or the fallback's when that fails.
  int faceForFont(const std::string& font) {
    const auto it = faceByFont.find(font);
    if (it != faceByFont.end()) return it->second;
    int id = faceForFile(fonts->fileForFont(font));
    if (id == kNoFace) id = fallbackFace();
    // Remembered for good, even as kNoFace: a later change to the table does not reach a font name
    // seen before.
    faceByFont[font] = id;
    return id;
  }

  bool has(int face, char32_t cp) { return face != kNoFace && FT_Get_Char_Index(faces[face].face, cp) != 0; }

  // The face that draws `cp` for a font: its own, else the fallback, else
  // its own missing-glyph box.
  int sourceFace(int own, char32_t cp) {
    if (has(own, cp)) return own;
    const int fallback = fallbackFace();
    if (has(fallback, cp)) return fallback;
    return own != kNoFace ? own : fallback;
  }

  bool setSize(int face, FT_F26Dot6 size) {
    Face& f = faces[face];
    if (f.size == size) return true;
    // At 72 dpi a point is a pixel, so 800 means 12.5 pixels; a width of 0 takes the height's
    // value.
    const FT_Error error = FT_Set_Char_Size(f.face, 0, size, 72, 72);
    if (error != 0) {
      ENGINE_LOG_WARNING("FreeType cannot set size %.2f on %s (error %d)", size / 64.0, f.file.c_str(),
                         error);
      return false;
    }
    f.size = size;
    return true;
  }

  void render(int face, FT_F26Dot6 size, char32_t cp, GlyphBitmap& out) {
    if (face == kNoFace || !setSize(face, size)) return;
    FT_Face f = faces[face].face;
    const FT_Error error = FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP);
    if (error != 0) {
      ENGINE_LOG_WARNING("FreeType cannot draw U+%04X from %s (error %d)", unsigned(cp),
                         faces[face].file.c_str(), error);
      return;
    }
    const FT_GlyphSlot slot = f->glyph;
    // Set before the early return, so a space with no pixels still moves the pen.
    out.advance = slot->advance.x / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(std::size_t(out.width) * std::size_t(out.height));
    // A negative pitch means the rows are stored bottom first.
    const std::ptrdiff_t pitch = bitmap.pitch;
    // The copy starts at the top row: with a pitch of -4 and 3 rows that is 8 bytes in, and each
    // step goes back 4. Only width bytes are taken, which leaves out row padding.
    const unsigned char* row = pitch >= 0 ? bitmap.buffer : bitmap.buffer + (out.height - 1) * -pitch;
    for (int y = 0; y < out.height; ++y, row += pitch) {
      std::copy(row, row + out.width, out.coverage.begin() + std::ptrdiff_t(y) * out.width);
    }
  }

  const GlyphBitmap& glyph(const std::string& font, float size, char32_t cp) {
    const int own = faceForFont(font);
    if (own == kNoFace) return none;
    const FT_F26Dot6 fixed = toFixed(size);
    // The key holds the font's own face even when the fallback draws the character, so a hit needs
    // no search. A failed render stays cached too, until the glyphs are purged. References to
    // glyphs survive later insertions.
    auto [it, added] = glyphs.try_emplace(glyphKey(own, fixed, cp));
    if (added) render(sourceFace(own, cp), fixed, cp, it->second);
    return it->second;
  }
};

FreeTypeRasterizer::FreeTypeRasterizer(std::shared_ptr<const FontTable> fonts)
    : m_impl(std::make_unique<Impl>()) {
  m_impl->fonts = std::move(fonts);
  const FT_Error error = FT_Init_FreeType(&m_impl->library);
  if (error != 0) {
    m_impl->library = nullptr;
    ENGINE_LOG_ERROR("FreeType does not start (error %d); labels draw nothing", error);
  }
}

FreeTypeRasterizer::~FreeTypeRasterizer() {
  // Faces go before the library, since FT_Done_FreeType releases the faces it still holds and they
  // would be freed twice.
  for (Face& face : m_impl->faces) {
    if (face.face != nullptr) FT_Done_Face(face.face);
  }
  if (m_impl->library != nullptr) FT_Done_FreeType(m_impl->library);
}

FontMetrics FreeTypeRasterizer::metrics(const std::string& font, float size) {
  const int face = m_impl->faceForFont(font);
  const FT_F26Dot6 fixed = toFixed(size);
  if (face == kNoFace || !m_impl->setSize(face, fixed)) return FontMetrics{size, size * 0.8f};
  const FT_Size_Metrics& m = m_impl->faces[face].face->size->metrics;
  return FontMetrics{m.height / 64.0f, m.ascender / 64.0f};
}

float FreeTypeRasterizer::advance(const std::string& font, float size, char32_t codePoint) {
  // Measuring renders and caches the glyph, so the advance comes from the face that draws it.
  return m_impl->glyph(font, size, codePoint).advance;
}

const GlyphBitmap& FreeTypeRasterizer::glyph(const std::string& font, float size, char32_t codePoint) {
  return m_impl->glyph(font, size, codePoint);
}

bool FreeTypeRasterizer::hasGlyph(const std::string& font, char32_t codePoint) {
  // Does not try the fallback, unless the font's own file failed and the fallback stands in for
  // it.
  return m_impl->has(m_impl->faceForFont(font), codePoint);
}

std::string FreeTypeRasterizer::glyphSourceFile(const std::string& font, char32_t codePoint) {
  const int face = m_impl->sourceFace(m_impl->faceForFont(font), codePoint);
  return face != kNoFace ? m_impl->faces[face].file : std::string();
}

// Ends the references to cached glyphs that glyph() handed out; the faces stay open.
void FreeTypeRasterizer::purgeGlyphs() { m_impl->glyphs.clear(); }

}  // namespace engine
