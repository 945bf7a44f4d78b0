#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Image;

// Texture pixel formats. The codes are the ones game code passes around
// (0, 1, 2, 7); RGBA4444 is the engine's own code 8, chosen clear of them.
enum class PixelFormat : int {
  RGBA8888 = 0,
  RGB888 = 1,
  RGB565 = 2,
  RGBA5551 = 7,
  RGBA4444 = 8,
};

// False for a code that names no format; `format` is then left alone.
bool pixelFormatFromCode(int code, PixelFormat& format);
const char* pixelFormatName(PixelFormat format);
int pixelFormatBytesPerPixel(PixelFormat format);
bool pixelFormatHasAlpha(PixelFormat format);

// The GL upload parameters: glTexImage2D(..., glFormat, ..., glFormat,
// glType, data), with GL_UNPACK_ALIGNMENT 1 (rows are tightly packed).
unsigned pixelFormatGlFormat(PixelFormat format);
unsigned pixelFormatGlType(PixelFormat format);

// Converts 8-bit RGB or RGBA pixels (straight alpha) to `format`. Source
// without alpha gets full alpha in a format with alpha; source alpha is
// dropped (the picture becomes opaque) in a format without it. 16-bit
// formats are native-endian 16-bit words, as GL reads them.
std::vector<std::uint8_t> convertPixels(const std::uint8_t* pixels, std::size_t pixelCount, bool hasAlpha,
                                        PixelFormat format);
std::vector<std::uint8_t> convertPixels(const Image& image, PixelFormat format);

}  // namespace engine
