/*
 * Recognises a picture by its leading bytes, hands it to the PNG or JPEG decoder and takes over
 * the pixels on success. Both ways of filling an image empty it first, so a refused call also
 * drops the picture held before. The size check here serves both decoders, which call it once the
 * header is read and before they allocate the pixels.
 */
#include "engine/render/Image.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/ImageDecoders.h"

namespace engine {

namespace image_decoders {

bool withinLimits(std::uint64_t width, std::uint64_t height, int channels, char (&reason)[kReasonSize]) {
  if (width == 0 || height == 0) {
    std::snprintf(reason, kReasonSize, "picture of %" PRIu64 " x %" PRIu64 " pixels is empty", width, height);
    return false;
  }
  if (width > static_cast<std::uint64_t>(Image::kMaxSide) ||
      height > static_cast<std::uint64_t>(Image::kMaxSide)) {
    std::snprintf(reason, kReasonSize, "picture of %" PRIu64 " x %" PRIu64 " pixels exceeds %d pixels a side",
                  width, height, Image::kMaxSide);
    return false;
  }
  // Both sides are at most 4096 by now, so the 64-bit product cannot wrap. A 4096 x 4096 RGBA
  // picture comes to exactly 64 MiB and passes.
  if (width * height * static_cast<std::uint64_t>(channels) > Image::kMaxDecodedBytes) {
    std::snprintf(reason, kReasonSize, "picture of %" PRIu64 " x %" PRIu64 " pixels exceeds %zu MiB decoded",
                  width, height, Image::kMaxDecodedBytes >> 20);
    return false;
  }
  return true;
}

}  // namespace image_decoders

Image::Format Image::detectFormat(const void* data, std::size_t size) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const std::uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
  if (data == nullptr) return Format::Unknown;
  // The length test comes first so that memcmp does not read past a short buffer.
  if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return Format::Png;
  if (size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0) return Format::Jpeg;
  return Format::Unknown;
}

bool Image::initWithImageData(const void* data, std::size_t size, const std::string& source) {
  clear();
  image_decoders::Decoded decoded;
  // Starts empty so that a failure without a message is logged as "unknown error".
  char reason[image_decoders::kReasonSize] = "";
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  bool ok = false;
  switch (detectFormat(data, size)) {
    case Format::Png: ok = image_decoders::decodePng(bytes, size, decoded, reason); break;
    case Format::Jpeg: ok = image_decoders::decodeJpeg(bytes, size, decoded, reason); break;
    case Format::Unknown: std::snprintf(reason, sizeof reason, "not a PNG or JPEG picture"); break;
  }
  if (!ok) {
    ENGINE_LOG_WARNING("image %s: cannot decode (%zu bytes): %s", source.c_str(), size,
                       reason[0] != '\0' ? reason : "unknown error");
    return false;
  }
  m_pixels = std::move(decoded.pixels);
  m_width = decoded.width;
  m_height = decoded.height;
  m_hasAlpha = decoded.hasAlpha;
  return true;
}

bool Image::initWithRawData(std::vector<std::uint8_t> pixels, int width, int height, bool hasAlpha) {
  clear();
  // Zero marks a bad size; a 2 x 3 RGB picture needs exactly 18 bytes. The sides are widened
  // before multiplying, so the product is not taken in int.
  const std::size_t expected =
      width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) * (hasAlpha ? 4 : 3) : 0;
  if (expected == 0 || pixels.size() != expected) {
    ENGINE_LOG_WARNING("image: raw data of %zu bytes does not fit %d x %d %s pixels", pixels.size(), width,
                       height, hasAlpha ? "RGBA" : "RGB");
    return false;
  }
  m_pixels = std::move(pixels);
  m_width = width;
  m_height = height;
  m_hasAlpha = hasAlpha;
  return true;
}

void Image::clear() {
  m_pixels.clear();
  // Clearing alone keeps the capacity; this asks the vector to give the memory back.
  m_pixels.shrink_to_fit();
  m_width = 0;
  m_height = 0;
  m_hasAlpha = false;
}

}  // namespace engine
