#include "tools/assetlib/PictureOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace assetlib {
namespace {

struct Offset {
  int dx, dy;
  unsigned weight;  // 0 to 256: the disc's coverage of the pixel at that offset
};

// The pixels a band of the width covers around a shape's pixel, by the distance
// between their centres: whole up to the width, fading over the pixel beyond.
std::vector<Offset> disc(int width) {
  std::vector<Offset> out;
  for (int dy = -width; dy <= width; ++dy) {
    for (int dx = -width; dx <= width; ++dx) {
      double cover = std::min(1.0, width + 1.0 - std::hypot(dx, dy));
      if (cover > 0) out.push_back({dx, dy, static_cast<unsigned>(std::lround(cover * 256))});
    }
  }
  return out;
}

}  // namespace

PictureOutline::PictureOutline(cairo_surface_t* pictures, const std::vector<Box>& frames, int width)
    : m_pictures(cairo_surface_reference(pictures)),
      m_frames(frames),
      m_width(cairo_image_surface_get_width(pictures)),
      m_height(cairo_image_surface_get_height(pictures)),
      m_cover(static_cast<size_t>(m_width) * m_height, 0) {
  // The generator runs in every build, debug builds too: the pixel loops keep to plain arithmetic.
  cairo_surface_flush(pictures);
  const std::vector<Offset> offsets = disc(width);
  const Offset* firstOffset = offsets.data();
  const Offset* endOffset = firstOffset + offsets.size();
  const unsigned char* data = cairo_image_surface_get_data(pictures);
  const int stride = cairo_image_surface_get_stride(pictures) / 4;
  for (const Box& f : m_frames) {
    if (f.x < 0 || f.y < 0 || f.x + f.width > m_width || f.y + f.height > m_height) continue;
    const int right = f.x + f.width, bottom = f.y + f.height;
    for (int y = f.y; y < bottom; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data) + static_cast<ptrdiff_t>(y) * stride;
      for (int x = f.x; x < right; ++x) {
        const unsigned a = row[x] >> 24;
        if (a == 0) continue;
        // Inside the shape the pixels at its rim reach further; only they stamp the disc.
        if (a == 255 && x > f.x && x + 1 < right && y > f.y && y + 1 < bottom && (row[x - 1] >> 24) == 255 &&
            (row[x + 1] >> 24) == 255 && (row[x - stride] >> 24) == 255 && (row[x + stride] >> 24) == 255)
          continue;
        for (const Offset* o = firstOffset; o != endOffset; ++o) {
          const int tx = x + o->dx, ty = y + o->dy;
          if (tx < f.x || tx >= right || ty < f.y || ty >= bottom) continue;
          unsigned char& c = m_cover[static_cast<size_t>(ty) * m_width + tx];
          const unsigned stamp = (a * o->weight) >> 8;
          if (stamp > c) c = static_cast<unsigned char>(stamp);
        }
      }
    }
  }
}

PictureOutline::~PictureOutline() { cairo_surface_destroy(m_pictures); }

std::vector<uint8_t> PictureOutline::paint(OutlineColour colour) const {
  std::vector<uint8_t> out(static_cast<size_t>(m_width) * m_height * 4, 0);
  const unsigned char* data = cairo_image_surface_get_data(m_pictures);
  const int stride = cairo_image_surface_get_stride(m_pictures) / 4;
  for (const Box& f : m_frames) {
    if (f.x < 0 || f.y < 0 || f.x + f.width > m_width || f.y + f.height > m_height) continue;
    for (int y = f.y; y < f.y + f.height; ++y) {
      const uint32_t* src = reinterpret_cast<const uint32_t*>(data) + static_cast<ptrdiff_t>(y) * stride;
      const unsigned char* cover = &m_cover[static_cast<size_t>(y) * m_width];
      uint8_t* dst = &out[(static_cast<size_t>(y) * m_width + f.x) * 4];
      for (int x = f.x; x < f.x + f.width; ++x, dst += 4) {
        // The picture over the band, premultiplied: the band shows where the picture lets it through.
        const uint32_t p = src[x];
        const unsigned under = cover[x] * (255 - (p >> 24)) / 255;
        const unsigned a = (p >> 24) + under;
        if (a == 0) continue;
        const unsigned r = ((p >> 16) & 0xFF) + colour.r * under / 255;
        const unsigned g = ((p >> 8) & 0xFF) + colour.g * under / 255;
        const unsigned b = (p & 0xFF) + colour.b * under / 255;
        // Premultiplied channels never exceed their alpha; rounding may, by one.
        dst[0] = static_cast<uint8_t>(r >= a ? 255 : (r * 255 + a / 2) / a);
        dst[1] = static_cast<uint8_t>(g >= a ? 255 : (g * 255 + a / 2) / a);
        dst[2] = static_cast<uint8_t>(b >= a ? 255 : (b * 255 + a / 2) / a);
        dst[3] = static_cast<uint8_t>(a > 255 ? 255 : a);
      }
    }
  }
  return out;
}

}  // namespace assetlib
