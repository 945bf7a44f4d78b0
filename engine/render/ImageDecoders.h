#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The decoders behind Image. Each fills `out` or writes a reason into
// `reason` (a message buffer, so it can be written on libpng's and libjpeg's
// error paths, which leave the decoder by longjmp).
namespace engine::image_decoders {

struct Decoded {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
};

constexpr std::size_t kReasonSize = 256;

bool decodePng(const std::uint8_t* data, std::size_t size, Decoded& out, char (&reason)[kReasonSize]);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out, char (&reason)[kReasonSize]);

// False, with the reason, for a picture that is empty or over Image's limits.
bool withinLimits(std::uint64_t width, std::uint64_t height, int channels, char (&reason)[kReasonSize]);

}  // namespace engine::image_decoders
