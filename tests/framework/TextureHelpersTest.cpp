/*
 * Checks that a sprite and a label get the pixel format meant for them, while the engine's default
 * alpha format, which is global, is DEFAULT_TEXTURE_FORMAT_ALPHA after each step, whatever it was
 * before. The fixture installs a rasterizer with fixed metrics ahead of the base class's set-up
 * and undoes its global changes at the end.
 */
#include <memory>

#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "framework/TextureGlobals.h"
#include "framework/TextureHelpers.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using engine::PixelFormat;

class TextureHelpersTest : public enginetest::NullDeviceTest {
 protected:
  void SetUp() override {
    engine::TextRasterizer::setShared(std::make_shared<engine::FixedMetricsRasterizer>());
    NullDeviceTest::SetUp();
  }
  void TearDown() override {
    NullDeviceTest::TearDown();
    engine::TextRasterizer::setShared(nullptr);
    engine::Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
  }
};

TEST_F(TextureHelpersTest, TheFormatHoldsForOneSpriteOrLabelAndTheDefaultComesBack) {
  // Neither the sprite's nor the label's format, so a format taken from this default would show.
  engine::Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA5551);
  engine::Sprite* sprite = Corvale::createSpriteByFileName(picture("bg.png", 8, 4), PixelFormat::RGB565);
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getTexture()->getPixelFormat(), PixelFormat::RGB565);
  EXPECT_EQ(engine::Texture::getDefaultAlphaPixelFormat(), DEFAULT_TEXTURE_FORMAT_ALPHA);

  Corvale::LabelTTF16Bit* label = Corvale::LabelTTF16Bit::create("12:00", "fzmmt", 20);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->getTexture()->getPixelFormat(), PixelFormat::RGBA4444);  // the first text too
  // The format must hold for a changed text too, not just for the one given to create.
  label->setString("12:01");
  EXPECT_EQ(label->getTexture()->getPixelFormat(), PixelFormat::RGBA4444);
  EXPECT_EQ(engine::Texture::getDefaultAlphaPixelFormat(), DEFAULT_TEXTURE_FORMAT_ALPHA);
  EXPECT_EQ(Corvale::LabelTTF16Bit::create()->getFontName(), "fzmmt");
}

}  // namespace
