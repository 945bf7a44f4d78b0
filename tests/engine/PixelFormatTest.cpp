/*
 * Checks the conversion of 8-bit RGB and RGBA pixels into the engine's pixel formats, and the
 * mapping from numeric codes to formats. Two fixed pixels, one translucent orange and one opaque
 * white, go through convertPixels with and without source alpha. The results are compared as bytes
 * for the 8-bit formats and as whole words for the 16-bit ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"

namespace {

using engine::PixelFormat;
using Bytes = std::vector<std::uint8_t>;

// The index counts words, not bytes. The copy reads the word in the machine's own byte order
// without needing an aligned address.
std::uint16_t word(const Bytes& bytes, std::size_t index) {
  std::uint16_t w = 0;
  std::memcpy(&w, bytes.data() + index * 2, 2);
  return w;
}

// One translucent orange pixel and one opaque white one, with and without
// the source alpha channel.
const Bytes kRgba = {255, 128, 0, 64, 255, 255, 255, 255};
const Bytes kRgb = {255, 128, 0, 255, 255, 255};

TEST(PixelFormat, EightBitFormatsFollowTheAlphaRules) {
  EXPECT_EQ(engine::convertPixels(kRgba.data(), 2, true, PixelFormat::RGBA8888), kRgba);
  EXPECT_EQ(engine::convertPixels(kRgb.data(), 2, false, PixelFormat::RGBA8888),
            (Bytes{255, 128, 0, 255, 255, 255, 255, 255}));
  // Alpha is dropped, not multiplied in: orange keeps 255, 128, 0 although its alpha is 64.
  EXPECT_EQ(engine::convertPixels(kRgba.data(), 2, true, PixelFormat::RGB888), kRgb);
  EXPECT_EQ(engine::convertPixels(kRgb.data(), 2, false, PixelFormat::RGB888), kRgb);
}

TEST(PixelFormat, SixteenBitFormatsPackWordsForGl) {
  // Scaled to fewer bits, 128 is 15.6 of 31, so 16, and 7.5 of 15, so 8. Alpha 64 is 3.8 of 15, so
  // 4; without source alpha the field is filled, 15.
  const struct {
    PixelFormat format;
    bool sourceAlpha;
    std::uint16_t orange, white;
  } cases[] = {
      // 128 rounds to 32 of 63 in green; alpha goes away in RGB565.
      {PixelFormat::RGB565, true, 31 << 11 | 32 << 5, 0xFFFF},
      {PixelFormat::RGB565, false, 31 << 11 | 32 << 5, 0xFFFF},
      // Alpha 64 is below half: the 1-bit alpha is clear; no source alpha sets it.
      {PixelFormat::RGBA5551, true, 31 << 11 | 16 << 6, 0xFFFF},
      {PixelFormat::RGBA5551, false, 31 << 11 | 16 << 6 | 1, 0xFFFF},
      {PixelFormat::RGBA4444, true, 15 << 12 | 8 << 8 | 4, 0xFFFF},
      {PixelFormat::RGBA4444, false, 15 << 12 | 8 << 8 | 15, 0xFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::pixelFormatName(c.format));
    const Bytes& source = c.sourceAlpha ? kRgba : kRgb;
    const Bytes out = engine::convertPixels(source.data(), 2, c.sourceAlpha, c.format);
    // Two pixels of two bytes each, with no padding.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(word(out, 0), c.orange) << "source alpha " << c.sourceAlpha;
    EXPECT_EQ(word(out, 1), c.white);
  }
}

TEST(PixelFormat, CodesAndImagesRoundTrip) {
  for (int code : {0, 1, 2, 7, 8}) {
    PixelFormat format = PixelFormat::RGBA8888;
    ASSERT_TRUE(engine::pixelFormatFromCode(code, format));
    EXPECT_EQ(static_cast<int>(format), code);
  }
  PixelFormat unchanged = PixelFormat::RGB565;
  // An unknown code answers false and must leave the output argument as it was.
  EXPECT_FALSE(engine::pixelFormatFromCode(3, unchanged));
  EXPECT_EQ(unchanged, PixelFormat::RGB565);

  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(kRgb, 2, 1, false));
  EXPECT_EQ(engine::convertPixels(image, PixelFormat::RGBA4444).size(), 4u);
}

}  // namespace
