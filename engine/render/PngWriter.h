#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes 8-bit RGBA pictures as PNG files.
class PngWriter {
 public:
  // Small files, or quick ones (no row filters, the fastest deflate level): for
  // large mostly clear pictures made in every build, which are deflated again
  // when they are packed.
  enum class Compression { Small, Fast };

  // rgba holds width * height pixels of 4 bytes, the top row first. On failure
  // returns false and puts the reason into *error (when given).
  static bool write(const std::string& path, int width, int height, const uint8_t* rgba,
                    std::string* error = nullptr, Compression compression = Compression::Small);
};

}  // namespace engine
