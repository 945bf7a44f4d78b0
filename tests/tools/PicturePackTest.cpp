#include <cairo.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/assetlib/EmojiRenderer.h"
#include "tools/assetlib/Generator.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/PictureOutline.h"
#include "tools/assetlib/RectPacker.h"
#include "tools/assetlib/ShelfLayout.h"

namespace {

const char* const kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

double ratio(const assetlib::EmojiPicture& p) { return p.width() / p.height(); }

TEST(EmojiPicture, TrimsToTheOpaqueBoundsAndTurnsClockwise) {
  assetlib::EmojiRenderer emoji;
  ASSERT_TRUE(emoji.load(kEmojiFont));
  // The extinguisher stands upright in a square glyph: trimmed, it is tall; a
  // quarter turn lays it down.
  std::unique_ptr<assetlib::EmojiPicture> upright = emoji.picture(0x1F9EF);
  std::unique_ptr<assetlib::EmojiPicture> lying = emoji.picture(0x1F9EF, 90);
  ASSERT_TRUE(upright && lying);
  EXPECT_LT(ratio(*upright), 0.6);
  EXPECT_NEAR(lying->width(), upright->height(), 2);
  EXPECT_NEAR(lying->height(), upright->width(), 2);
  // The pencil lies on the diagonal (its point at the lower left): an eighth
  // turn either way makes it long, a quarter turn leaves it square.
  std::unique_ptr<assetlib::EmojiPicture> pencil = emoji.picture(0x270F);
  EXPECT_NEAR(ratio(*pencil), 1.0, 0.1);
  EXPECT_GT(ratio(*emoji.picture(0x270F, -45)), 3.0);
  EXPECT_LT(ratio(*emoji.picture(0x270F, 45)), 1 / 3.0);
  EXPECT_NEAR(ratio(*emoji.picture(0x270F, 90)), 1.0, 0.1);
  EXPECT_EQ(emoji.picture(0x41), nullptr);  // a letter is no picture

  // Drawn into a box of its own proportions, the trimmed picture reaches the
  // box's edges and nothing beyond them.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 140, 80);
  cairo_t* cr = cairo_create(surface);
  const int w = 120, h = static_cast<int>(120 / ratio(*lying));
  lying->draw(cr, 10, 10, w, h);
  cairo_destroy(cr);
  auto opaqueInColumn = [&](int x) {
    for (int y = 0; y < 80; ++y)
      if ((pixelAt(surface, x, y) >> 24) > 128) return true;
    return false;
  };
  auto opaqueInRow = [&](int y) {
    for (int x = 0; x < 140; ++x)
      if ((pixelAt(surface, x, y) >> 24) > 128) return true;
    return false;
  };
  EXPECT_TRUE(opaqueInColumn(11));
  EXPECT_TRUE(opaqueInColumn(10 + w - 2));
  EXPECT_TRUE(opaqueInRow(11));
  EXPECT_TRUE(opaqueInRow(10 + h - 2));
  EXPECT_FALSE(opaqueInColumn(8));
  EXPECT_FALSE(opaqueInColumn(10 + w + 1));
  EXPECT_FALSE(opaqueInRow(8));
  EXPECT_FALSE(opaqueInRow(10 + h + 1));
  cairo_surface_destroy(surface);
}

bool separated(const assetlib::Box& a, const assetlib::Box& b, int gap) {
  return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
         b.y + b.height + gap <= a.y;
}

TEST(RectPacker, FillsTheGapsARowPackerLeaves) {
  // The special pack: three 96-pixel and three 64-pixel frames in 256 x 256,
  // 2 pixels apart and from the edges. In rows, tallest first, they need 264.
  const std::vector<assetlib::Box> sizes = {{0, 0, 64, 64}, {0, 0, 96, 96}, {0, 0, 96, 96},
                                            {0, 0, 96, 96}, {0, 0, 64, 64}, {0, 0, 64, 64}};
  EXPECT_GT(assetlib::layoutShelves(sizes, 256, 2).usedHeight, 256);
  std::vector<assetlib::Box> placed = assetlib::packRectangles(sizes, 256, 256, 2);
  ASSERT_EQ(placed.size(), sizes.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    const assetlib::Box& b = placed[i];
    EXPECT_EQ(b.width, sizes[i].width);
    EXPECT_GE(b.x, 2) << i;
    EXPECT_GE(b.y, 2) << i;
    EXPECT_LE(b.x + b.width, 254) << i;
    EXPECT_LE(b.y + b.height, 254) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_TRUE(separated(b, placed[j], 2)) << i << " and " << j;
  }

  // What does not fit is marked, and the rest still placed.
  placed = assetlib::packRectangles({{0, 0, 120, 120}, {0, 0, 300, 10}, {0, 0, 120, 120}, {0, 0, 120, 120}},
                                    256, 128, 2);
  EXPECT_EQ(placed[1].x, -1);
  EXPECT_EQ(std::count_if(placed.begin(), placed.end(), [](const assetlib::Box& b) { return b.x >= 0; }), 2);
}

TEST(PictureOutline, RingsEachPictureInsideItsOwnFrame) {
  // Two frames side by side; a red square in the first, another touching the
  // second's left edge, half-transparent blue.
  cairo_surface_t* pictures = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
  cairo_t* cr = cairo_create(pictures);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 7, 7, 6, 6);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 0.5, 0.5);  // premultiplied: blue at half alpha
  cairo_rectangle(cr, 20, 7, 6, 6);
  cairo_fill(cr);
  cairo_destroy(cr);
  assetlib::PictureOutline outline(pictures, {{0, 0, 20, 20}, {20, 0, 20, 20}}, 3);
  std::vector<uint8_t> gold = outline.paint({255, 200, 60});
  ASSERT_EQ(gold.size(), 40u * 20 * 4);
  auto at = [&](int x, int y) {
    const uint8_t* p = &gold[(y * 40 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(10, 10), (std::vector<int>{255, 0, 0, 255}));     // the picture itself
  EXPECT_EQ(at(15, 10), (std::vector<int>{255, 200, 60, 255}));  // 2 pixels out
  EXPECT_EQ(at(10, 4), (std::vector<int>{255, 200, 60, 255}));   // 3 pixels out
  EXPECT_EQ(at(18, 10)[3], 0);                                   // 5 pixels out
  EXPECT_EQ(at(19, 19)[3], 0);
  // A half-transparent picture has a band as faint as itself, which shows
  // through it; the band stops at the frame's edge.
  std::vector<int> through = at(22, 10);
  EXPECT_GT(through[3], 160);
  EXPECT_LT(through[3], 220);
  EXPECT_GT(through[2], through[0]);
  EXPECT_GT(through[0], 40);
  EXPECT_NEAR(at(27, 10)[3], 128, 1);
  EXPECT_EQ(at(19, 10)[3], 0);
  // Another colour, the same shape.
  std::vector<uint8_t> sky = outline.paint({90, 180, 255});
  for (size_t i = 3; i < sky.size(); i += 4) ASSERT_EQ(sky[i], gold[i]) << i / 4;
  EXPECT_EQ(sky[(10 * 40 + 15) * 4 + 1], 180);
  cairo_surface_destroy(pictures);
}

struct PictureRun {
  bool ok = false;
  int errors = 0;
  std::map<std::string, std::pair<int, int>> frames;  // "P2/apple" to its size
};

PictureRun generatePictures(testsupport::ScratchDirectory& dir, const std::string& table,
                            const std::string& font) {
  std::ofstream(dir.file("pics.txt")) << table;
  assetlib::Manifest manifest;
  assetlib::parseManifest("atlas image.xml\npictures pics.txt\n", "test.txt", manifest);
  assetlib::GeneratorOptions options{dir.path(), dir.file("gen"), "", font, dir.file("index")};
  assetlib::Generator generator(options);
  PictureRun run;
  run.ok = generator.run(manifest);
  run.errors = generator.errors();
  TiXmlDocument atlas;
  if (!atlas.LoadFile((options.outDir + "/image.xml").c_str())) return run;
  for (const TiXmlElement* s = atlas.RootElement()->FirstChildElement("Imageset"); s;
       s = s->NextSiblingElement("Imageset")) {
    for (const TiXmlElement* i = s->FirstChildElement("Image"); i; i = i->NextSiblingElement("Image")) {
      run.frames[std::string(s->Attribute("Name")) + "/" + i->Attribute("Name")] = {
          std::atoi(i->Attribute("Width")), std::atoi(i->Attribute("Height"))};
    }
  }
  return run;
}

TEST(Generator, FailsOnAMissingGlyphAndOnAPackThatDoesNotFit) {
  testsupport::ScratchDirectory dir;
  enginetest::LogCapture log;
  PictureRun run = generatePictures(dir,
                                    "pack P2 tex/1_1.png 256\n"
                                    "P2_apple 1F34E 100\n"
                                    "P2_letter 41 100\n"  // no emoji
                                    "pack P3 tex/2_1.png 128\n"
                                    "P3_apple 1F34E 100\n"
                                    "P3_pear 1F350 100\n",
                                    kEmojiFont);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.errors, 2);
  EXPECT_TRUE(log.contains("P2_letter: the emoji font has no picture U+0041"));
  EXPECT_TRUE(log.contains("in pack P3 does not fit"));
  EXPECT_EQ(run.frames.count("P2/apple"), 1u);
  EXPECT_EQ(run.frames.count("P2/letter"), 0u);

  // Without the font at all every picture is a labelled placeholder of its
  // size, with a warning, and the run goes on.
  testsupport::ScratchDirectory other;
  enginetest::LogCapture warned;
  run = generatePictures(other, "pack P2 tex/1_1.png 256 3\nP2_apple 1F34E 100\n", "/no/such/font.ttf");
  EXPECT_TRUE(run.ok);
  EXPECT_TRUE(warned.contains("board pictures are drawn as placeholders"));
  EXPECT_EQ(run.frames["P2/apple"], std::make_pair(100, 100));
}

}  // namespace
