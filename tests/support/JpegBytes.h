#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// A JPEG made with libjpeg at quality 95: `components` 1 (grey) or 3 (RGB);
// `sample` fills the components of pixel (x, y), y downward.
std::vector<std::uint8_t> writeJpeg(int width, int height, int components, bool progressive,
                                    const std::function<void(int x, int y, std::uint8_t* out)>& sample);

}  // namespace testsupport
