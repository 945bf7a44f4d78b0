/*
 * Draws one small scene on the GLES2 device and checks it twice: by reading pixels back from the
 * frame, then by saving a screenshot and decoding the PNG again. The pictures are made on the spot
 * in the scratch directory and loaded by name. One frame has to run after the scene is built,
 * since both checks look at its result. Read-back counts y upward from the bottom, while the
 * decoded image counts rows from the top.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/ClippingNode.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using engine::Color4B;
using engine::Point;

const Color4B kBackground(20, 40, 90, 255), kGreen(0, 200, 0, 255), kRed(220, 30, 30, 255),
    kYellow(240, 200, 0, 255);

class RenderScreenshotTest : public enginetest::GlesDeviceTest {
 protected:
  void SetUp() override {
    // A skip in the base SetUp returns only from that function, so the lines below still run
    // without a context and must not use the device.
    enginetest::GlesDeviceTest::SetUp();
    auto fonts = std::make_shared<engine::FontTable>();
    const char* source = std::getenv("GH_SOURCE_DIR");
    if (source && fonts->loadFromFile(std::string(source) + "/assets/fonts.txt")) {
      engine::TextRasterizer::setShared(std::make_shared<engine::FreeTypeRasterizer>(fonts));
    } else {
      engine::TextRasterizer::setShared(std::make_shared<engine::FixedMetricsRasterizer>());
    }
  }
  void TearDown() override {
    enginetest::GlesDeviceTest::TearDown();
    engine::TextRasterizer::setShared(nullptr);
  }
  // The bare name is found because the scratch directory is the search path; a second picture of
  // the same name would overwrite the first. `at` is the sprite's centre.
  engine::Sprite* solid(const char* name, int w, int h, Color4B colour, Point at) {
    enginetest::writePicture(scratch.file(name), w, h, colour);
    engine::Sprite* s = engine::Sprite::create(name);
    s->setPosition(at);
    return s;
  }
};

TEST_F(RenderScreenshotTest, TheTestSceneShowsEachElementWhereItIsPlaced) {
  scene->addChild(solid("background.png", kWidth, kHeight, kBackground, Point(284, 160)));
  scene->addChild(solid("green.png", 64, 64, kGreen, Point(100, 230)));  // x 68-132, y 198-262

  engine::LabelTTF* label = engine::LabelTTF::create("Engine 引擎", "Arial", 40);
  ASSERT_NE(label, nullptr);
  label->setPosition(390, 240);
  scene->addChild(label);

  // A red 120 x 80 sprite clipped by a 60 x 60 stencil at its centre: x 90-150, y 60-120.
  engine::ClippingNode* clip =
      engine::ClippingNode::create(solid("stencil.png", 60, 60, Color4B(255, 255, 255, 255), Point(120, 90)));
  clip->addChild(solid("red.png", 120, 80, kRed, Point(120, 90)));
  scene->addChild(clip);

  // The first scene's bar: fills from the left, 40 % of x 300-500 at y 68-92.
  engine::ProgressTimer* bar = engine::ProgressTimer::create(solid("bar.png", 200, 24, kYellow, Point()));
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint(Point(0, 1));
  // Only the width follows the percentage, growing from midpoint x 0: 200 x 0.4 = 80, so yellow
  // spans x 300-380 and the samples at 340 and 460 fall on either side of its end.
  bar->setBarChangeRate(Point(1, 0));
  bar->setPercentage(40);
  bar->setPosition(400, 80);
  scene->addChild(bar);
  frames(1);

  // (70, 90) and (120, 55) lie inside the red sprite's own x 60-180 and y 50-130, so background
  // there can only come from the clipping.
  struct Named {
    const char* name;
    int x, y;
    Color4B colour;
  } pixels[] = {
      {"background, lower left", 5, 5, kBackground},
      {"background, upper right", 560, 310, kBackground},
      {"sprite centre", 100, 230, kGreen},
      {"sprite's top-left corner", 69, 261, kGreen},
      {"clipped sprite inside the stencil", 120, 90, kRed},
      {"clipped sprite cut left of the stencil", 70, 90, kBackground},
      {"clipped sprite cut below the stencil", 120, 55, kBackground},
      {"bar's shown part", 340, 80, kYellow},
      {"bar's hidden part", 460, 80, kBackground},
  };
  for (const Named& p : pixels) EXPECT_EQ(pixelAt(p.x, p.y), p.colour) << p.name;
  // The label: some glyph pixels, white over the background, inside its box only.
  engine::Rect box = label->boundingBox();
  ASSERT_GT(box.size.width, 100);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(device->readPixels(box, rgba));
  int bright = 0;
  // Only near-white pixels count; the background's (20, 40, 90) stays far below the limit.
  for (size_t i = 0; i < rgba.size(); i += 4)
    bright += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
  EXPECT_GT(bright, 50);
  EXPECT_EQ(pixelAt(int(box.getMinX()) - 3, int(box.getMidY())), kBackground);

  const char* out = std::getenv("GH_TEST_OUTPUT_DIR");
  std::string path = std::string(out ? out : ".") + "/engine-render.png";
  ASSERT_TRUE(engine::saveScreenshot(path));
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  engine::Image image;
  ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size(), path));
  ASSERT_EQ(image.width(), kWidth);
  ASSERT_EQ(image.height(), kHeight);
  // The top row comes first: the sprite's corner at (69, 261) is row 320 - 1 - 261.
  size_t at = (size_t(kHeight - 1 - 261) * kWidth + 69) * image.bytesPerPixel();
  // Row 58 of a file written bottom row first would be y 58, where x 69 shows background with
  // green 40 instead of 200.
  EXPECT_EQ(image.pixels()[at + 1], kGreen.g);
}

}  // namespace
