/*
 * Feeds PNG and JPEG pictures built in memory to Image and checks the size, the alpha flag, the
 * corner pixels and the log. A Pattern says which colour belongs at each place, writePng and
 * writeJpeg encode it, and pixelAt reads the decoded result back as RGBA. One table covers the
 * supported kinds. Another damages good files or makes them too wide, and expects a single log
 * line and an empty image. The random data comes from fixed seeds, so each run tests the same
 * bytes.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Sample = std::vector<unsigned>;  // one value per channel, at the file's bit depth
using Pixel = std::array<int, 4>;

// Fixture pictures whose top-left pixel is `a`, bottom-right pixel `b` and
// every other pixel `c`, so a decoder that misplaces rows or interlace
// passes shows it in the corners.
struct Pattern {
  // Each Sample needs as many values as the picture has channels, since the writers store whatever
  // number they find. For a palette picture the single value is an index.
  Sample a, b, c;
  Sample at(int x, int y, int w, int h) const {
    if (x == 0 && y == 0) return a;
    if (x == w - 1 && y == h - 1) return b;
    return c;
  }
};

// The default 7 x 5 is odd on purpose of the checks: at 2 bits a row takes 14 bits and ends inside
// its second byte, and interlace passes get uneven sizes.
struct PngShape {
  int width = 7;
  int height = 5;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  // May be shorter than the palette. PNG treats entries without a value as opaque.
  std::vector<png_byte> transparency;  // tRNS entries of a palette
};

int channelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    // Grey and palette pictures both store one value per pixel.
    default: return 1;
  }
}

// libpng calls this for each piece of output. The I/O pointer is the Bytes object given to
// png_set_write_fn, which must stay alive until writing ends.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Encodes a picture with libpng, asking `sample` for each pixel. The calls follow the file's
// order: header, palette, transparency, image data, end. Transparency refers to palette entries,
// so PLTE has to come first.
Bytes writePng(const PngShape& shape, const std::function<Sample(int, int)>& sample) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, shape.width, shape.height, shape.bitDepth, shape.colorType,
               shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!shape.palette.empty()) png_set_PLTE(png, info, shape.palette.data(), int(shape.palette.size()));
  if (!shape.transparency.empty()) {
    png_set_tRNS(png, info, shape.transparency.data(), int(shape.transparency.size()), nullptr);
  }
  png_write_info(png, info);

  const int channels = channelsOf(shape.colorType);
  // Rounds up to whole bytes. Seven RGB pixels at 8 bits need 168 bits, or 21 bytes; seven palette
  // pixels at 2 bits need 14 bits, or 2 bytes.
  const std::size_t rowBytes = (std::size_t(shape.width) * channels * shape.bitDepth + 7) / 8;
  std::vector<Bytes> rows(shape.height, Bytes(rowBytes, 0));
  for (int y = 0; y < shape.height; ++y) {
    // Position in the row in bits, so that one loop serves every depth from 1 to 16.
    std::size_t bit = 0;
    for (int x = 0; x < shape.width; ++x) {
      for (unsigned value : sample(x, y)) {
        if (shape.bitDepth == 16) {
          // PNG stores 16-bit samples with the high byte first.
          rows[y][bit / 8] = png_byte(value >> 8);
          rows[y][bit / 8 + 1] = png_byte(value);
        } else {
          // Packs small samples from the high bit down. At depth 2 the second pixel has bit = 2
          // and shifts by 4, so index 2 becomes 0x20. The |= keeps the pixels already in the byte,
          // which relies on rows that start at zero and values that fit the depth.
          rows[y][bit / 8] |= png_byte(value << (8 - shape.bitDepth - bit % 8));
        }
        bit += shape.bitDepth;
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes the whole picture at once, and for an interlaced file libpng goes over the rows once per
  // pass by itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes writePng(const PngShape& shape, const Pattern& pattern) {
  return writePng(shape, [&](int x, int y) { return pattern.at(x, y, shape.width, shape.height); });
}

// 32 x 32: top-left quadrant `a`, bottom-right `b`, the rest `c`; whole 16 x 16
// blocks keep JPEG's chroma subsampling away from the corners.
Bytes writeJpeg(bool progressive, bool grey, const Pattern& pattern, int width = 32, int height = 32) {
  return testsupport::writeJpeg(
      width, height, grey ? 1 : 3, progressive, [&](int x, int y, std::uint8_t* out) {
        const bool left = x < width / 2;
        const bool top = y < height / 2;
        // With 32 x 32, (0, 0) lies in `a`, (31, 31) in `b`, and (31, 0) and (0, 31) in `c`, so
        // swapped rows or columns would show in the checked corners.
        const Sample& s = top && left ? pattern.a : !top && !left ? pattern.b : pattern.c;
        for (std::size_t k = 0; k < s.size(); ++k) out[k] = std::uint8_t(s[k]);
      });
}

// Assumes rows without padding. In a 7 x 5 RGB picture, pixel (6, 4) starts at (4 * 7 + 6) * 3 =
// 102, the last three of 105 bytes. Pictures without alpha report 255, so both kinds compare
// against the same Pixel.
Pixel pixelAt(const engine::Image& image, int x, int y) {
  const std::uint8_t* p =
      image.pixels().data() + (std::size_t(y) * image.width() + x) * image.bytesPerPixel();
  return {p[0], p[1], p[2], image.hasAlpha() ? p[3] : 255};
}

// Indices 0, 1 and 2 are red, blue and green, so a palette pattern of {0}, {1}, {2} shows the same
// colours as the `rgb` pattern below.
const std::vector<png_color> kPalette = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};

struct DecodeCase {
  const char* name;
  // Builds the file when the case runs, not when the table is made.
  std::function<Bytes()> make;
  int width, height;
  bool hasAlpha;
  Pixel topLeft, bottomRight;
  int tolerance;  // JPEG is lossy
};

std::vector<DecodeCase> decodeCases() {
  const auto png = [](int colorType, int depth, Pattern pattern, bool interlaced = false,
                      std::vector<png_byte> transparency = {}) {
    PngShape shape;
    shape.colorType = colorType;
    shape.bitDepth = depth;
    shape.interlaced = interlaced;
    shape.transparency = transparency;
    if (colorType == PNG_COLOR_TYPE_PALETTE) shape.palette = kPalette;
    // Captures by value, because the returned function runs after this helper's locals are gone.
    return [shape, pattern] { return writePng(shape, pattern); };
  };
  const Pattern rgb{{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
  // Expected values are 8-bit RGBA whatever the file's depth. A 1-bit grey of 1 becomes 255, and
  // 0x8080 becomes 128. The single transparency entry 64 covers index 0 alone, so the bottom-right
  // pixel with index 1 stays at 255.
  return {
      {"rgb", png(PNG_COLOR_TYPE_RGB, 8, rgb), 7, 5, false, {255, 0, 0, 255}, {0, 0, 255, 255}, 0},
      {"rgba",
       png(PNG_COLOR_TYPE_RGB_ALPHA, 8, {{255, 0, 0, 128}, {0, 0, 255, 255}, {0, 255, 0, 0}}),
       7,
       5,
       true,
       {255, 0, 0, 128},
       {0, 0, 255, 255},
       0},
      {"grey",
       png(PNG_COLOR_TYPE_GRAY, 8, {{10}, {250}, {128}}),
       7,
       5,
       false,
       {10, 10, 10, 255},
       {250, 250, 250, 255},
       0},
      {"grey 1-bit",
       png(PNG_COLOR_TYPE_GRAY, 1, {{1}, {0}, {1}}),
       7,
       5,
       false,
       {255, 255, 255, 255},
       {0, 0, 0, 255},
       0},
      {"grey+alpha",
       png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{10, 20}, {250, 255}, {0, 0}}),
       7,
       5,
       true,
       {10, 10, 10, 20},
       {250, 250, 250, 255},
       0},
      {"palette 2-bit",
       png(PNG_COLOR_TYPE_PALETTE, 2, {{0}, {1}, {2}}),
       7,
       5,
       false,
       {255, 0, 0, 255},
       {0, 0, 255, 255},
       0},
      {"palette with transparency",
       png(PNG_COLOR_TYPE_PALETTE, 8, {{0}, {1}, {2}}, false, {64}),
       7,
       5,
       true,
       {255, 0, 0, 64},
       {0, 0, 255, 255},
       0},
      {"rgb 16-bit",
       png(PNG_COLOR_TYPE_RGB, 16, {{0xFFFF, 0, 0}, {0, 0x8080, 0xFFFF}, {0, 0, 0}}),
       7,
       5,
       false,
       {255, 0, 0, 255},
       {0, 128, 255, 255},
       0},
      {"rgba 16-bit interlaced",
       png(PNG_COLOR_TYPE_RGB_ALPHA, 16, {{0xFFFF, 0, 0, 0x8080}, {0, 0, 0xFFFF, 0xFFFF}, {0, 0, 0, 0}},
           true),
       7,
       5,
       true,
       {255, 0, 0, 128},
       {0, 0, 255, 255},
       0},
      {"rgb interlaced",
       png(PNG_COLOR_TYPE_RGB, 8, rgb, true),
       7,
       5,
       false,
       {255, 0, 0, 255},
       {0, 0, 255, 255},
       0},
      {"jpeg baseline",
       [rgb] { return writeJpeg(false, false, rgb); },
       32,
       32,
       false,
       {255, 0, 0, 255},
       {0, 0, 255, 255},
       12},
      {"jpeg progressive",
       [rgb] { return writeJpeg(true, false, rgb); },
       32,
       32,
       false,
       {255, 0, 0, 255},
       {0, 0, 255, 255},
       12},
      {"jpeg grey",
       [] {
         // One value per pixel goes in, and the decoder must repeat it in red, green and blue.
         return writeJpeg(false, true, {{30}, {220}, {128}});
       },
       32,
       32,
       false,
       {30, 30, 30, 255},
       {220, 220, 220, 255},
       4},
  };
}

TEST(ImageDecode, EachKindGivesItsSizeAndCornerPixels) {
  for (const DecodeCase& c : decodeCases()) {
    SCOPED_TRACE(c.name);
    enginetest::LogCapture log(engine::LogLevel::Info);
    const Bytes data = c.make();
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(data.data(), data.size(), c.name));
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
    // Checked before the corners are read, because pixelAt would read past the buffer if it were
    // too small. The 7 x 5 pictures take 105 bytes without alpha and 140 with it.
    ASSERT_EQ(image.pixels().size(), std::size_t(c.width) * c.height * (c.hasAlpha ? 4 : 3));
    const Pixel tl = pixelAt(image, 0, 0);
    const Pixel br = pixelAt(image, c.width - 1, c.height - 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(tl[k], c.topLeft[k], c.tolerance) << "top-left channel " << k;
      EXPECT_NEAR(br[k], c.bottomRight[k], c.tolerance) << "bottom-right channel " << k;
    }
    // A picture that decodes well must log nothing, even at Info level.
    EXPECT_EQ(log.size(), 0u);
  }
}

// Noise compresses badly, so the picture's data spans most of the file.
Bytes noisyPng(int width, int height) {
  std::mt19937 random(7);
  PngShape shape;
  shape.width = width;
  shape.height = height;
  return writePng(shape, [&](int, int) {
    return Sample{unsigned(random() & 255u), unsigned(random() & 255u), unsigned(random() & 255u)};
  });
}

Bytes withBadChecksum(Bytes png) {
  // The 4-byte CRC follows the chunk's length, type and data.
  const char* type = "IDAT";
  // Finds the first IDAT chunk; the data must contain one, since the bytes in front of it are read
  // next.
  auto it = std::search(png.begin(), png.end(), type, type + 4);
  const std::size_t at = std::size_t(it - png.begin());
  // The length is the big-endian number just before the type. With IDAT right after the 8-byte
  // signature and the 25-byte header chunk, the type starts at 37 and the length at 33.
  const std::uint32_t length =
      std::uint32_t(png[at - 4]) << 24 | png[at - 3] << 16 | png[at - 2] << 8 | png[at - 1];
  // Skips the type and the data to reach the first CRC byte. XOR with a nonzero value is sure to
  // change it, while the picture data stays intact.
  png[at + 4 + length] ^= 0x5A;
  return png;
}

Bytes randomBytes(Bytes prefix, std::size_t count) {
  // `count` is the total size with the prefix included: 2000 with an 8-byte signature adds 1992
  // random bytes.
  std::mt19937 random(11);
  while (prefix.size() < count) prefix.push_back(std::uint8_t(random()));
  return prefix;
}

// Keeps the first half, so the headers survive and the data breaks off partway through.
Bytes truncated(Bytes data) {
  data.resize(data.size() / 2);
  return data;
}

TEST(ImageDecode, BadDataIsRefusedWithOneLineAndLeavesNoPicture) {
  const Pattern wide{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  PngShape tooWide;
  tooWide.width = 5000;
  tooWide.height = 10;
  // An empty `reason` fits any text, which leaves the wording open where random bytes follow a
  // valid start. libjpeg reports a premature end only as a warning and carries on, yet the decoder
  // has to refuse such a file.
  const struct {
    const char* source;
    Bytes data;
    const char* reason;  // a part of the log line
  } cases[] = {
      {"truncated.png", truncated(noisyPng(64, 64)), "ends early"},
      {"bad-crc.png", withBadChecksum(noisyPng(16, 16)), "CRC"},
      {"random.bin", randomBytes({}, 2000), "not a PNG or JPEG"},
      {"random-after-png-signature.png", randomBytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, 2000),
       ""},
      {"random-after-jpeg-marker.jpg", randomBytes({0xFF, 0xD8, 0xFF}, 2000), ""},
      {"truncated.jpg", truncated(writeJpeg(false, false, wide, 64, 64)), "Premature end"},
      {"truncated-progressive.jpg", truncated(writeJpeg(true, false, wide, 64, 64)), "Premature end"},
      {"wide.png", writePng(tooWide, wide), "4096"},
      {"wide.jpg", writeJpeg(false, false, wide, 5000, 10), "4096"},
      {"empty", {}, "not a PNG or JPEG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    engine::Image image;
    const Bytes good = writePng(PngShape{}, wide);
    // Loads a good picture first, so that the empty image and zero width below show that a failed
    // decode clears the old one.
    ASSERT_TRUE(image.initWithImageData(good.data(), good.size(), "good"));
    // Starts after the good decode, so the count below covers the refused data alone.
    enginetest::LogCapture log(engine::LogLevel::Info);
    EXPECT_FALSE(image.initWithImageData(c.data.data(), c.data.size(), c.source));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width(), 0);
    // Stops the test if the count is wrong, as the lines below read the first entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.texts()[0].find(c.source), std::string::npos) << log.texts()[0];
    EXPECT_NE(log.texts()[0].find(c.reason), std::string::npos) << log.texts()[0];
  }
}

TEST(ImageDecode, LargestAllowedSideStillDecodes) {
  PngShape shape;
  shape.width = engine::Image::kMaxSide;
  // Two rows keep the picture small while still giving it a separate bottom-right corner.
  shape.height = 2;
  const Bytes data = writePng(shape, Pattern{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  engine::Image image;
  ASSERT_TRUE(image.initWithImageData(data.data(), data.size(), "edge.png"));
  // The last pixel of the last row has the pattern's `b` colour, so the full width must have been
  // decoded without a shift.
  EXPECT_EQ(pixelAt(image, shape.width - 1, 1), (Pixel{4, 5, 6, 255}));
}

TEST(ImageDecode, RawDataMustMatchItsSize) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::Image image;
  EXPECT_TRUE(image.initWithRawData(Bytes(2 * 3 * 4, 9), 2, 3, true));
  // 24 bytes fit 2 x 3 pixels with alpha, but without alpha the same size needs 18. A surplus is
  // refused too, and the picture set by the line above must be gone afterwards.
  EXPECT_FALSE(image.initWithRawData(Bytes(2 * 3 * 4, 9), 2, 3, false));
  EXPECT_TRUE(image.empty());
  // The accepted call logs nothing and the refused one logs a single line.
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
