/*
 * Reads back the last frame, flips it in memory and hands it to PngWriter. The readback gives rows
 * bottom up while the writer wants the top row first, hence the flip in between.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

bool saveScreenshot(const std::string& path) {
  Director* director = Director::getInstance();
  RenderDevice* device = director->getRenderer()->getDevice();
  const Size frame = director->getFrameSize();
  const int width = int(frame.width), height = int(frame.height);
  std::vector<uint8_t> rgba;
  // The order matters: readPixels() is reached only with a device and a non-empty frame.
  if (device == nullptr || width <= 0 || height <= 0 ||
      !device->readPixels(Rect(0, 0, frame.width, frame.height), rgba)) {
    ENGINE_LOG_ERROR("saveScreenshot: no pixels of the last frame for '%s'", path.c_str());
    return false;
  }
  const size_t row = size_t(width) * 4;
  // Swaps rows from both ends inwards, in place. With height 3, rows 0 and 2 trade places and row
  // 1 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + long(top * row), rgba.begin() + long((top + 1) * row),
                     rgba.begin() + long(bottom * row));
  std::string error;
  if (!PngWriter::write(path, width, height, rgba.data(), &error)) {
    ENGINE_LOG_ERROR("saveScreenshot: %s", error.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
