/*
 * Maps format codes to formats, describes each format's layout and GL parameters, and converts
 * 8-bit pixels to it. Conversion copies the bytes whole when source and target layouts agree;
 * otherwise it reads each pixel as RGBA and writes it as bytes or as one packed 16-bit word. A new
 * format has to be added to the switches here, since several have a default that would accept it
 * silently.
 */
#include "engine/render/PixelFormat.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/render/Image.h"

namespace engine {
namespace {

// 8-bit channel to `bits` bits, rounded to nearest.
inline std::uint16_t narrow(std::uint8_t value, int bits) {
  const unsigned top = (1u << bits) - 1;
  // Adding 127, about half of 255, rounds to nearest: 128 at 5 bits gives 4095 / 255 = 16, and 255
  // gives the full 31.
  return static_cast<std::uint16_t>((value * top + 127) / 255);
}

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Red takes the highest bits, so opaque red is 0xF800 in RGB565 and 0xF00F in RGBA4444. The single
// alpha bit of RGBA5551 is set from 128 upwards.
std::uint16_t pack16(PixelFormat format, Rgba p) {
  switch (format) {
    case PixelFormat::RGB565:
      return std::uint16_t(narrow(p.r, 5) << 11 | narrow(p.g, 6) << 5 | narrow(p.b, 5));
    case PixelFormat::RGBA5551:
      return std::uint16_t(narrow(p.r, 5) << 11 | narrow(p.g, 5) << 6 | narrow(p.b, 5) << 1 | (p.a >= 128));
    case PixelFormat::RGBA4444:
      return std::uint16_t(narrow(p.r, 4) << 12 | narrow(p.g, 4) << 8 | narrow(p.b, 4) << 4 | narrow(p.a, 4));
    default: return 0;
  }
}

}  // namespace

bool pixelFormatFromCode(int code, PixelFormat& format) {
  switch (code) {
    case 0: format = PixelFormat::RGBA8888; return true;
    case 1: format = PixelFormat::RGB888; return true;
    case 2: format = PixelFormat::RGB565; return true;
    case 7: format = PixelFormat::RGBA5551; return true;
    case 8: format = PixelFormat::RGBA4444; return true;
    default: return false;
  }
}

const char* pixelFormatName(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::RGBA5551: return "RGBA5551";
    case PixelFormat::RGBA4444: return "RGBA4444";
  }
  // Reached only by a value outside the enum, such as an unchecked cast.
  return "?";
}

int pixelFormatBytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGBA8888: return 4;
    case PixelFormat::RGB888: return 3;
    // The remaining formats are the 16-bit ones.
    default: return 2;
  }
}

bool pixelFormatHasAlpha(PixelFormat format) {
  return format != PixelFormat::RGB888 && format != PixelFormat::RGB565;
}

unsigned pixelFormatGlFormat(PixelFormat format) { return pixelFormatHasAlpha(format) ? GL_RGBA : GL_RGB; }

unsigned pixelFormatGlType(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGB565: return GL_UNSIGNED_SHORT_5_6_5;
    case PixelFormat::RGBA5551: return GL_UNSIGNED_SHORT_5_5_5_1;
    case PixelFormat::RGBA4444: return GL_UNSIGNED_SHORT_4_4_4_4;
    default: return GL_UNSIGNED_BYTE;
  }
}

std::vector<std::uint8_t> convertPixels(const std::uint8_t* pixels, std::size_t pixelCount, bool hasAlpha,
                                        PixelFormat format) {
  const std::size_t in = hasAlpha ? 4 : 3;
  const std::size_t outSize = pixelFormatBytesPerPixel(format);
  std::vector<std::uint8_t> out(pixelCount * outSize);
  // Returns before the copy below, since an empty source may have a null pointer.
  if (pixelCount == 0) return out;
  if ((format == PixelFormat::RGBA8888 && hasAlpha) || (format == PixelFormat::RGB888 && !hasAlpha)) {
    std::memcpy(out.data(), pixels, out.size());
    return out;
  }
  std::uint8_t* dst = out.data();
  for (std::size_t i = 0; i < pixelCount; ++i, pixels += in, dst += outSize) {
    // The fourth byte is read only when the source has one; an RGB source has 3 bytes a pixel.
    const Rgba p{pixels[0], pixels[1], pixels[2], hasAlpha ? pixels[3] : std::uint8_t{255}};
    if (format == PixelFormat::RGBA8888 || format == PixelFormat::RGB888) {
      dst[0] = p.r;
      dst[1] = p.g;
      dst[2] = p.b;
      if (format == PixelFormat::RGBA8888) dst[3] = p.a;
    } else {
      const std::uint16_t word = pack16(format, p);
      // Copied as bytes because dst is a byte buffer; this keeps the machine's own byte order.
      std::memcpy(dst, &word, sizeof word);
    }
  }
  return out;
}

// An empty image has sides of 0 and so converts to an empty vector.
std::vector<std::uint8_t> convertPixels(const Image& image, PixelFormat format) {
  return convertPixels(image.pixels().data(), std::size_t(image.width()) * std::size_t(image.height()),
                       image.hasAlpha(), format);
}

}  // namespace engine
