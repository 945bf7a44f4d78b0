/*
 * Reads a PNG into 8-bit RGBA through libpng's simplified API, so that a test can look at single
 * pixels; a failed read adds a test failure and returns an image of size 0.
 */
#pragma once

// Screenshots read back for the runner's tests.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop_test {

struct Png {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Rows are packed from the top: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92. Nothing checks the range.
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

inline Png readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Png png;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return png;
  }
  image.format = PNG_FORMAT_RGBA;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": " << image.message;
    png = Png();
  }
  return png;
}

}  // namespace desktop_test
