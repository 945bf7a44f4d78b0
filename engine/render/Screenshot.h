#pragma once

#include <string>

namespace engine {

// Writes the frame the director's render device drew last as a PNG, the top
// row first, at the frame size (GLView). False, logged, on a device without
// pixels (the null device) or when the file cannot be written. On a
// double-buffered window call it before the swap.
bool saveScreenshot(const std::string& path);

}  // namespace engine
