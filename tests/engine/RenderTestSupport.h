#pragma once

// Shared by the render, sprite and texture suites: a director on the null
// render device, a scratch directory as FileUtils' search path, and pictures
// written into it. The GLES2 fixture is in tests/support/GlesDeviceTest.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GlesDeviceTest.h"
#include "tests/support/ScratchDirectory.h"

namespace enginetest {

// A picture of one colour, or of `fill` with a `mark` pixel at (markX, markY)
// (y downward), written as PNG into `path`.
inline void writePicture(const std::string& path, int width, int height, engine::Color4B fill,
                         engine::Color4B mark = engine::Color4B(), int markX = -1, int markY = -1) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const engine::Color4B& c = x == markX && y == markY ? mark : fill;
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::string error;
  ASSERT_TRUE(engine::PngWriter::write(path, width, height, rgba.data(), &error)) << error;
}

// A director running a scene on the null device, pictures from a scratch directory.
class NullDeviceTest : public EngineTest {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPath(scratch.path());
    director()->getRenderer()->setDevice(&device);
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    dropRenderCaches();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  std::string picture(const std::string& name, int width, int height,
                      engine::Color4B fill = engine::Color4B(255, 255, 255, 255)) {
    writePicture(scratch.file(name), width, height, fill);
    return name;
  }
  const engine::RecordedFrame& lastFrame() const { return device.lastFrame(); }

  testsupport::ScratchDirectory scratch;
  engine::NullRenderDevice device;
};

}  // namespace enginetest
