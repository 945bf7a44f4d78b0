// Jpeg pictures from memory, as a downloaded picture is decoded, with the
// limits for untrusted data.
#include "engine/render/Image.h"
#include "engine/render/ImageDecoders.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::image_decoders;
  Decoded decoded;
  char reason[kReasonSize] = "";
  if (!decodeJpeg(data, size, decoded, reason)) {
    fuzzsupport::check(reason[0] != '\0');
    return 0;
  }
  fuzzsupport::check(decoded.width > 0 && decoded.height > 0 && decoded.width <= engine::Image::kMaxSide &&
                     decoded.height <= engine::Image::kMaxSide);
  const std::size_t channels = decoded.hasAlpha ? 4 : 3;
  fuzzsupport::check(decoded.pixels.size() ==
                     std::size_t(decoded.width) * std::size_t(decoded.height) * channels);
  return 0;
}
