#include <cairo.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/label/BitmapFont.h"
#include "engine/label/FontTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/assetlib/EmojiRenderer.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/Generator.h"
#include "tools/assetlib/ImageFile.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/Placeholder.h"

namespace {

const char* const kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

std::string sourceDir() { return GH_BUILD_SOURCE_DIR; }

std::string labelFont() {
  engine::FontTable fonts;
  fonts.loadFromFile(sourceDir() + "/assets/fonts.txt");
  return fonts.fileForFont("Arial");
}

uint32_t le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

int intChild(const TiXmlElement* dict, const std::string& key) {
  for (const TiXmlElement* e = dict->FirstChildElement("key"); e; e = e->NextSiblingElement("key")) {
    if (e->GetText() && key == e->GetText()) {
      const TiXmlElement* value = e->NextSiblingElement();
      return value && value->GetText() ? std::atoi(value->GetText()) : -1;
    }
  }
  return -1;
}

// Premultiplied ARGB of the pixel.
uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// Runs the generator over the manifest text into the directory: its output
// folder, or "" (with a failure) when the text or the run fails.
std::string generateInto(const testsupport::ScratchDirectory& dir, const char* manifestText) {
  assetlib::Manifest manifest;
  assetlib::parseManifest(manifestText, "test.txt", manifest);
  EXPECT_EQ(manifest.badLines, 0);
  assetlib::GeneratorOptions options{dir.path(), dir.file("gen"), labelFont(), kEmojiFont, dir.file("index")};
  assetlib::Generator generator(options);
  const bool ran = generator.run(manifest);
  EXPECT_TRUE(ran);
  return manifest.badLines == 0 && ran ? options.outDir : "";
}

TEST(Generator, WritesEachFormatReadably) {
  testsupport::ScratchDirectory dir;
  std::ofstream(dir.file("pics.txt"))
      << "pack P2 tex/1_1.png 256 3\nP2_apple 1F34E 100\nP2_pencil 270F 120 -45\n";
  assetlib::Manifest manifest;
  assetlib::parseManifest(
      "image bg/menu.jpg 64x40 background\n"
      "image UI/star.png 32x32 icon frames=2\n"
      "sheet UI/sheets/common.plist UI/common.png\n"
      "frame ok.png 40x20 button\n"
      "frame star_%d.png 16x16 icon range=1..3\n"
      "atlas image.xml\n"
      "imageset hero tex/hero.png 128x64\n"
      "anim walk 24x30 picture frames=4\n"
      "anim idle 20x30 picture\n"
      "pictures pics.txt\n"
      "sound sounds/map.ogg 0.5 loop\n"
      "bmfont UI/fonts/num.fnt 24 chars=+0123a map=a:0\n",
      "test.txt", manifest);
  ASSERT_EQ(manifest.badLines, 0);
  assetlib::GeneratorOptions options{dir.path(), dir.file("gen"), labelFont(), kEmojiFont, dir.file("index")};
  assetlib::Generator generator(options);
  ASSERT_TRUE(generator.run(manifest));
  const std::string gen = options.outDir + "/";
  std::string bytes;

  ASSERT_TRUE(assetlib::readFile(gen + "bg/menu.jpg", bytes));
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");  // a JPEG because of its name

  // Equal frames side by side, told apart by their shade below the label.
  cairo_surface_t* star = cairo_image_surface_create_from_png((gen + "UI/star.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(star), 64);
  EXPECT_EQ(cairo_image_surface_get_height(star), 32);
  EXPECT_EQ(pixelAt(star, 16, 26) >> 24, 0xFFu);
  EXPECT_EQ(pixelAt(star, 48, 26) >> 24, 0xFFu);
  EXPECT_NE(pixelAt(star, 16, 26), pixelAt(star, 48, 26));
  cairo_surface_destroy(star);

  // The frame list: every frame inside its picture, the picture named relative to the list.
  TiXmlDocument plist;
  ASSERT_TRUE(plist.LoadFile((gen + "UI/sheets/common.plist").c_str()));
  const TiXmlElement* root = plist.RootElement()->FirstChildElement("dict");
  ASSERT_NE(root, nullptr);
  const TiXmlElement* frames = root->FirstChildElement("dict");
  const TiXmlElement* picture = frames->NextSiblingElement("dict");
  ASSERT_NE(picture, nullptr);
  int pw = intChild(picture, "width");
  int ph = intChild(picture, "height");
  EXPECT_STREQ(picture->FirstChildElement("string")->GetText(), "../common.png");
  int count = 0;
  for (const TiXmlElement* f = frames->FirstChildElement("dict"); f;
       f = f->NextSiblingElement("dict"), ++count) {
    EXPECT_GE(intChild(f, "x"), 0);
    EXPECT_LE(intChild(f, "x") + intChild(f, "width"), pw);
    EXPECT_LE(intChild(f, "y") + intChild(f, "height"), ph);
    EXPECT_EQ(intChild(f, "sourceWidth"), intChild(f, "width"));
  }
  EXPECT_EQ(count, 4);
  cairo_surface_t* sheet = cairo_image_surface_create_from_png((gen + "UI/common.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(sheet), pw);
  EXPECT_EQ(cairo_image_surface_get_height(sheet), ph);
  cairo_surface_destroy(sheet);

  // The atlas: the manifest's set and the picture pack, frames side by side inside the texture.
  TiXmlDocument atlas;
  ASSERT_TRUE(atlas.LoadFile((gen + "image.xml").c_str()));
  std::map<std::string, int> images;
  std::map<std::string, std::pair<int, int>> sizes;
  for (const TiXmlElement* s = atlas.RootElement()->FirstChildElement("Imageset"); s;
       s = s->NextSiblingElement("Imageset")) {
    int w = std::atoi(s->Attribute("Width"));
    int h = std::atoi(s->Attribute("Height"));
    for (const TiXmlElement* i = s->FirstChildElement("Image"); i; i = i->NextSiblingElement("Image")) {
      int n = i->Attribute("AnimNum") ? std::atoi(i->Attribute("AnimNum")) : 1;
      std::string name = std::string(s->Attribute("Name")) + "/" + i->Attribute("Name");
      images[name] = n;
      sizes[name] = {std::atoi(i->Attribute("Width")), std::atoi(i->Attribute("Height"))};
      EXPECT_LE(std::atoi(i->Attribute("XPos")) + n * std::atoi(i->Attribute("Width")), w);
      EXPECT_LE(std::atoi(i->Attribute("YPos")) + std::atoi(i->Attribute("Height")), h);
    }
  }
  EXPECT_EQ(images, (std::map<std::string, int>{
                        {"hero/walk", 4}, {"hero/idle", 1}, {"P2/apple", 1}, {"P2/pencil", 1}}));
  // A board picture's frame has its emoji's trimmed shape, the longer side as the table says:
  // the pencil, drawn on the diagonal, turned level is long.
  EXPECT_EQ(std::max(sizes["P2/apple"].first, sizes["P2/apple"].second), 100);
  EXPECT_GT(sizes["P2/apple"].first, 80);
  EXPECT_EQ(sizes["P2/pencil"].first, 120);
  EXPECT_LT(sizes["P2/pencil"].second, 40);
  // The pack's three variants, each the texture's size.
  for (const char* variant : {"tex/1_1.png", "tex/1_2.png", "tex/1_3.png"}) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png((gen + variant).c_str());
    EXPECT_EQ(cairo_image_surface_get_width(picture), 256) << variant;
    EXPECT_EQ(cairo_image_surface_get_height(picture), 256) << variant;
    cairo_surface_destroy(picture);
  }

  // A sound is a WAV whatever its name says, of the length asked for.
  ASSERT_TRUE(assetlib::readFile(gen + "sounds/map.ogg", bytes));
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  EXPECT_EQ(le32(bytes, 40), static_cast<uint32_t>(0.5 * 22050) * 2);

  // The bitmap font: its page beside it, every glyph inside the page, "a" drawn as "0".
  ASSERT_TRUE(assetlib::readFile(gen + "UI/fonts/num.fnt", bytes));
  EXPECT_NE(bytes.find("page id=0 file=\"num.png\""), std::string::npos);
  EXPECT_NE(bytes.find("chars count=7"), std::string::npos);  // the space comes with every font
  cairo_surface_t* page = cairo_image_surface_create_from_png((gen + "UI/fonts/num.png").c_str());
  int pageW = cairo_image_surface_get_width(page);
  int pageH = cairo_image_surface_get_height(page);
  cairo_surface_destroy(page);
  // Read as the game reads it, which logs any line it skips.
  engine::BitmapFont font;
  {
    enginetest::LogCapture log;
    ASSERT_TRUE(font.parse(bytes, gen + "UI/fonts/num.fnt"));
    EXPECT_TRUE(log.empty()) << log.lines().front().text;
  }
  std::map<int, std::pair<int, int>> glyphs;  // id to (width, xadvance)
  for (char id : std::string("+0123a ")) {
    const engine::BitmapFontChar* c = font.character(static_cast<unsigned char>(id));
    ASSERT_NE(c, nullptr) << id;
    EXPECT_LE(c->x + c->width, pageW);
    EXPECT_LE(c->y + c->height, pageH);
    glyphs[id] = {c->width, c->xAdvance};
  }
  ASSERT_EQ(font.characterCount(), 7u);
  EXPECT_EQ(glyphs['a'], glyphs['0']);
  EXPECT_NE(glyphs['1'], glyphs['+']);
  EXPECT_EQ(glyphs[' '].first, 0);
  EXPECT_GT(glyphs[' '].second, 0);

  std::string index;
  ASSERT_TRUE(assetlib::readFile(options.indexPath, index));
  for (const char* variant : {"res tex/1_1.png\n", "res tex/1_2.png\n", "res tex/1_3.png\n"})
    EXPECT_NE(index.find(variant), std::string::npos) << variant;
  // The index holds what the manifest promises (the coverage test reads the promise).
  std::set<std::string> indexed;
  std::istringstream lines(index);
  for (std::string place, path; lines >> place >> path;) indexed.insert(path);
  std::vector<std::string> promised = manifest.allPaths(dir.path());
  EXPECT_EQ(indexed, std::set<std::string>(promised.begin(), promised.end()));
}

TEST(Generator, ReportsDuplicatesAndOverflowingSets) {
  testsupport::ScratchDirectory dir;
  assetlib::Manifest manifest;
  assetlib::parseManifest(
      "image a.png 8x8 icon\n"
      "image a.png 8x8 icon\n"
      "atlas image.xml\n"
      "imageset s s.png 32x32\n"
      "anim big 40x8 picture\n"
      "anim fits 8x8 picture\n",
      "test.txt", manifest);
  assetlib::GeneratorOptions options{dir.path(), dir.file("gen"), "", kEmojiFont, dir.file("index")};
  assetlib::Generator generator(options);
  enginetest::LogCapture log;
  EXPECT_FALSE(generator.run(manifest));
  EXPECT_EQ(generator.errors(), 2);
  EXPECT_TRUE(log.contains("a.png is listed twice"));
  EXPECT_TRUE(log.contains("s/big in 32x32 does not fit"));
  std::string xml;
  ASSERT_TRUE(assetlib::readFile(options.outDir + "/image.xml", xml));
  EXPECT_NE(xml.find("\"fits\""), std::string::npos);
}

// Stretched and turned over the screen, an overlay must show nothing but black:
// no label, no shade, with the label font loaded.
TEST(Generator, AFillIsPlainBlack) {
  testsupport::ScratchDirectory dir;
  const std::string out = generateInto(dir, "image Background/dark.png 32x32 fill\n");
  ASSERT_FALSE(out.empty());
  cairo_surface_t* picture = cairo_image_surface_create_from_png((out + "/Background/dark.png").c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(picture), 32);
  ASSERT_EQ(cairo_image_surface_get_height(picture), 32);
  int other = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) other += pixelAt(picture, x, y) != 0xFF000000u;
  }
  EXPECT_EQ(other, 0);
  cairo_surface_destroy(picture);
}

// A digit strip's map= changes what its cells show and nothing else: ":" and
// ";" drawn as "×" and "+" differ from the plain strip, an identity map does not.
TEST(Generator, ADigitStripShowsItsMappedCharacters) {
  testsupport::ScratchDirectory dir;
  const std::string out = generateInto(dir,
                                       "image plain.png 150x94 digits chars=:;\n"
                                       "image mapped.png 150x94 digits chars=:; map=:;:×+\n"
                                       "image same.png 150x94 digits chars=:; map=:;::;\n");
  ASSERT_FALSE(out.empty());
  auto load = [&](const char* name) {
    return cairo_image_surface_create_from_png((out + "/" + name).c_str());
  };
  cairo_surface_t* plain = load("plain.png");
  cairo_surface_t* mapped = load("mapped.png");
  cairo_surface_t* same = load("same.png");
  for (cairo_surface_t* picture : {plain, mapped, same})
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  // Pixels that differ from the plain strip, per cell.
  auto differing = [&](cairo_surface_t* other, int cell) {
    int n = 0;
    for (int y = 0; y < 94; ++y)
      for (int x = cell * 75; x < (cell + 1) * 75; ++x) n += pixelAt(plain, x, y) != pixelAt(other, x, y);
    return n;
  };
  EXPECT_GT(differing(mapped, 0), 20) << "\":\" shows \"×\"";
  EXPECT_GT(differing(mapped, 1), 20) << "\";\" shows \"+\"";
  EXPECT_EQ(differing(same, 0) + differing(same, 1), 0);
  for (cairo_surface_t* picture : {plain, mapped, same}) cairo_surface_destroy(picture);
}

// Writes a sheet of every placeholder kind and some board pictures for a person to look at.
TEST(SampleSheet, PlaceholdersAndBoardPicturesAreDistinct) {
  const char* kinds[] = {"background", "panel",   "button", "icon", "bar",
                         "frame",      "picture", "effect", "other"};
  const uint32_t emoji[] = {0x1F34E, 0x1F34C, 0x1F408, 0x1F418, 0x1F697, 0x1F680,
                            0x1F528, 0x1F511, 0x1FA99, 0x1F4A9, 0x1F4A3, 0x1F381};
  const int cell = 120;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell * 6, cell * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
  cairo_paint(cr);
  assetlib::Painter painter;
  EXPECT_TRUE(painter.loadLabelFont(labelFont()));
  for (int i = 0; i < 9; ++i) {
    int x = (i % 6) * cell;
    int y = (i / 6) * cell;
    double h = std::string(kinds[i]) == "bar" || std::string(kinds[i]) == "frame" ||
                       std::string(kinds[i]) == "button"
                   ? cell * 0.45
                   : cell - 8;
    painter.draw(cr, x + 4, y + (cell - h) / 2, cell - 8, h, std::string("UI/") + kinds[i] + ".png",
                 kinds[i]);
  }
  painter.draw(cr, 3 * cell + 4, cell + 30, 3 * cell - 8, 60, "UI/labelatlas_1.png", "digits",
               "0123456789:;");
  assetlib::EmojiRenderer renderer;
  ASSERT_TRUE(renderer.load(kEmojiFont));
  for (int i = 0; i < 12; ++i) {
    int x = (i % 6) * cell;
    int y = (2 + i / 6) * cell;
    EXPECT_TRUE(renderer.draw(cr, x + 10, y + 10, cell - 20, cell - 20, emoji[i])) << std::hex << emoji[i];
  }
  EXPECT_FALSE(renderer.hasGlyph(0x41));  // a letter is not a picture
  cairo_destroy(cr);

  // Pictures are drawn (their centres are opaque and not the ground) and differ from each other.
  std::map<uint32_t, int> centres;
  for (int i = 0; i < 12; ++i) {
    uint32_t p = pixelAt(surface, (i % 6) * cell + cell / 2, (2 + i / 6) * cell + cell / 2);
    EXPECT_EQ(p >> 24, 0xFFu);
    centres[p]++;
  }
  EXPECT_GE(centres.size(), 10u);
  const std::string path = testsupport::testOutputDirectory() + "/asset-sheet.png";
  EXPECT_TRUE(assetlib::writeImageFile(surface, path));
  cairo_surface_destroy(surface);
}

}  // namespace
