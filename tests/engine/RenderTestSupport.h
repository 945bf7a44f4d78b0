#pragma once

// Shared by the render, sprite and texture suites: a director on a render
// device (null, or GLES2 on a headless EGL context), a scratch directory as
// FileUtils' search path, and pictures written into it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/io/FileUtils.h"
#include "engine/render/EglContext.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/support/EngineTest.h"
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

// The caches hold device objects: they go before the device does.
inline void dropRenderCaches() {
  engine::AnimationCache::purgeSharedAnimationCache();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::ShaderCache::destroyInstance();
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

// The same on the GLES2 device over a headless EGL context whose frame is the
// design size (one pixel a point); skipped when EGL is not available.
class GlesDeviceTest : public EngineTest {
 protected:
  static constexpr int kWidth = 568, kHeight = 320;
  void SetUp() override {
    std::string error;
    context = engine::EglContext::create(kWidth, kHeight, &error);
    if (!context) GTEST_SKIP() << "no headless EGL context: " << error;
    device = std::make_unique<engine::GlesRenderDevice>(kWidth, kHeight);
    ASSERT_TRUE(device->isReady());
    engine::FileUtils::getInstance()->setSearchPath(scratch.path());
    director()->getRenderer()->setDevice(device.get());
    EngineTest::SetUp();
    director()->getOpenGLView().setFrameSize(kWidth, kHeight);
  }
  void TearDown() override {
    if (!context) return;
    EngineTest::TearDown();
    dropRenderCaches();
    device.reset();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  // The whole frame, top row first, as a PNG holds it.
  std::vector<uint8_t> framePixels() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(device->readPixels(engine::Rect(0, 0, kWidth, kHeight), rgba));
    rgba.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    const std::size_t line = static_cast<std::size_t>(kWidth) * 4;
    for (int top = 0, bottom = kHeight - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(rgba.begin() + static_cast<long>(top * line),
                       rgba.begin() + static_cast<long>((top + 1) * line),
                       rgba.begin() + static_cast<long>(bottom * line));
    return rgba;
  }
  // Top-row-first pixels as `name` in the test output folder, for a person to look at.
  static void writeOutputPicture(const std::string& name, int width, int height,
                                 const std::vector<uint8_t>& rgba) {
    const char* dir = std::getenv("GH_TEST_OUTPUT_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/" + name;
    std::string error;
    EXPECT_TRUE(engine::PngWriter::write(path, width, height, rgba.data(), &error)) << error;
  }
  // The pixel at a design point (one pixel a point, y up).
  engine::Color4B pixelAt(int x, int y) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(device->readPixels(engine::Rect(float(x), float(y), 1, 1), rgba));
    if (rgba.size() < 4) return engine::Color4B(0, 0, 0, 0);
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
  }

  testsupport::ScratchDirectory scratch;
  std::unique_ptr<engine::EglContext> context;
  std::unique_ptr<engine::GlesRenderDevice> device;
};

}  // namespace enginetest

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
