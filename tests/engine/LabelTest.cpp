/*
 * Checks the three label kinds without a real graphics device: text rendered into a texture,
 * bitmap fonts read from a description file, and atlas labels cut from a grid of cells. A
 * rasteriser with fixed metrics makes every text size computable by hand, so the tests compare
 * exact sizes, quads and texture rectangles. Several tests also add the labels to the scene, run a
 * frame and count what was drawn. Font files and pictures are written to the scratch directory
 * before the labels that use them are created.
 */
#include <cmath>
#include <memory>
#include <string>

#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LabelTTF;
using engine::PixelFormat;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// Labels over the fixed-metrics rasteriser: an advance of 0.5 x the size, a
// line as high as the size.
class LabelTest : public enginetest::NullDeviceTest {
 protected:
  // The shared rasteriser is set before the base set-up, so that nothing created from there on can
  // pick up a different one.
  void SetUp() override {
    engine::TextRasterizer::setShared(std::make_shared<engine::FixedMetricsRasterizer>());
    NullDeviceTest::SetUp();
  }
  // The rasteriser, the bitmap font cache and the default pixel format are all process-wide, so
  // each is reset here; a format left at RGBA4444 would change the textures of later tests.
  void TearDown() override {
    NullDeviceTest::TearDown();
    engine::LabelBMFont::purgeCachedData();
    engine::TextRasterizer::setShared(nullptr);
    engine::Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
  }
  // The quad's texture rectangle in texture pixels (y downward).
  static Rect texturePixels(const engine::Quad& q, const engine::Texture& t) {
    const engine::Vertex& tl = q.corners[engine::Quad::kTopLeft];
    const engine::Vertex& br = q.corners[engine::Quad::kBottomRight];
    float w = float(t.getPixelsWide()), h = float(t.getPixelsHigh());
    // Rounding to a thousandth removes the error of dividing by the texture size and multiplying
    // back, which lets callers compare rectangles exactly.
    auto px = [](float f) { return std::round(f * 1000) / 1000; };
    return Rect(px(tl.u * w), px(tl.v * h), px((br.u - tl.u) * w), px((br.v - tl.v) * h));
  }
};

// The game's 16-bit label: the override sets the format around the engine's rendering.
class Label16 : public LabelTTF {
 public:
  static Label16* create(const std::string& text) {
    return createInitialized<Label16>([&](Label16* l) {
      return l->initWithString(text, "fzmmt", 20, Size(), TextHAlignment::Center, TextVAlignment::Top);
    });
  }
  // The format is switched only for the duration of the base call, so labels of other classes keep
  // RGBA8888.
  void setString(const std::string& text) override {
    engine::Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    LabelTTF::setString(text);
    engine::Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    ++calls;
  }
  int calls = 0;
};

TEST_F(LabelTest, ContentSizesFollowTheLayoutOrTheBox) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  struct Case {
    const char* name;
    LabelTTF* label;
    Size size;
  } cases[] = {
      {"one line", LabelTTF::create("abcd", "Arial", 20), Size(40, 20)},
      {"two lines", LabelTTF::create("abcdef\nab", "Arial", 10), Size(30, 20)},
      {"wrapped in a box", LabelTTF::create("aaaa bbbb cc", "Arial", 10, Size(25, 40), TextHAlignment::Left),
       Size(25, 40)},
      {"empty", LabelTTF::create(), Size(0, 0)},
      {"size 0 drawn at 1", LabelTTF::create("ab", "Arial", 0), Size(1, 1)},
  };
  EXPECT_EQ(log.count("font size 0 is below 1"), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.label, nullptr);
    // An advance is half the font size. "abcd" at 20 is 4 x 10 = 40 wide and 20 high; "abcdef\nab"
    // at 10 takes its longer line, 6 x 5 = 30, and two lines of 10. The boxed label reports its
    // box whatever its text needs, and "ab" at the raised size 1 is 2 x 0.5 = 1 wide.
    EXPECT_EQ(c.label->getContentSize(), c.size);
    EXPECT_EQ(c.label->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    c.label->setPosition(100, 100);
    scene->addChild(c.label);
  }
  frames(1);
  // Every label but the empty one draws its one quad.
  EXPECT_EQ(lastFrame().quads.size(), 4u);
}

TEST_F(LabelTest, SetStringRendersOnlyANewTextInTheDefaultFormatOfTheMoment) {
  Label16* label = Label16::create("12:00");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->calls, 1);  // the first text went through the override
  engine::Texture* first = label->getTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPixelFormat(), PixelFormat::RGBA4444);
  size_t textures = device.getTextureCount();

  label->setString("12:00");
  // The same text again must keep the texture: the override did run and switch the format, but
  // nothing was rendered.
  EXPECT_EQ(label->getTexture(), first);
  EXPECT_EQ(device.getTextureCount(), textures);

  // The qualified call bypasses the override, so no format switch happens around this rendering.
  label->LabelTTF::setString("12:01");  // the engine's own, in the default format
  EXPECT_NE(label->getTexture(), first);
  EXPECT_EQ(label->getTexture()->getPixelFormat(), PixelFormat::RGBA8888);
  EXPECT_EQ(label->getContentSize(), Size(50, 20));

  label->setFontSize(10);
  // Five characters at half of 10 are 25 wide; the new font size alone is enough to lay the text
  // out again.
  EXPECT_EQ(label->getContentSize(), Size(25, 10));
  label->setDimensions(Size(12, 30));
  EXPECT_EQ(label->getContentSize(), Size(12, 30));
}

TEST_F(LabelTest, AFontDefinitionCarriesTheFillColourIntoTheTexture) {
  engine::FontDefinition d;
  d.fontName = "fzmmt";
  d.fontSize = 16;
  d.dimensions = Size(64, 32);
  d.alignment = TextHAlignment::Right;
  d.vertAlignment = TextVAlignment::Bottom;
  d.fontFillColor = engine::Color3B(0, 0, 0);
  LabelTTF* label = LabelTTF::createWithFontDefinition("ok", d);
  ASSERT_NE(label, nullptr);
  // The text itself would be 2 x 8 = 16 wide and 16 high; the size reported is the box from the
  // definition.
  EXPECT_EQ(label->getContentSize(), Size(64, 32));
  EXPECT_EQ(label->getFontName(), "fzmmt");
  EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
  EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
  EXPECT_EQ(label->getFontFillColor(), engine::Color3B(0, 0, 0));
  // The vertex colour stays the node's: the fill is in the picture.
  EXPECT_EQ(label->getQuad().corners[0].color, engine::Color4B(255, 255, 255, 255));
}

// A's advance (12) differs from its width (10), and the two glyphs differ in height and offset, so
// a mix-up of these numbers would show in the expected rectangles.
const char* const kFont =
    "info face=\"Fixture\" size=16\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"glyphs.png\"\n"
    "chars count=2\n"
    "char id=65 x=0  y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=66 x=10 y=4 width=8  height=12 xoffset=0 yoffset=4 xadvance=9  page=0\n";

TEST_F(LabelTest, ABitmapFontLabelIsOneQuadPerGlyphOfThePage) {
  ASSERT_TRUE(testsupport::writeFileBytes(scratch.file("fonts/fixture.fnt"), kFont));
  picture("fonts/glyphs.png", 64, 32);
  engine::LabelBMFont* label = engine::LabelBMFont::create("AB\nA", "fonts/fixture.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(21, 40));  // the first line's advance, 2 x line height
  EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.5f, 0.5f));
  // The line break takes no quad: two glyphs on the first line and one on the second.
  ASSERT_EQ(label->getQuads().size(), 3u);
  const engine::Texture& page = *label->getTexture();
  EXPECT_EQ(page.getPath(), "fonts/glyphs.png");
  struct Glyph {
    Rect inNode, inPage;
  } expected[] = {
      {Rect(1, 22, 10, 16), Rect(0, 0, 10, 16)},  // A: 2 below the top
      {Rect(12, 24, 8, 12), Rect(10, 4, 8, 12)},  // B: after A's advance
      {Rect(1, 2, 10, 16), Rect(0, 0, 10, 16)},   // A on the second line
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Quad& q = label->getQuads()[i];
    const engine::Vertex& bl = q.corners[engine::Quad::kBottomLeft];
    const engine::Vertex& tr = q.corners[engine::Quad::kTopRight];
    EXPECT_EQ(Rect(bl.x, bl.y, tr.x - bl.x, tr.y - bl.y), expected[i].inNode);
    EXPECT_EQ(texturePixels(q, page), expected[i].inPage);
  }

  label->setColor(engine::Color3B(255, 0, 0));
  label->setOpacity(128);
  for (const engine::Quad& q : label->getQuads())
    EXPECT_EQ(q.corners[2].color, engine::Color4B(255, 0, 0, 128));
  scene->addChild(label);
  frames(1);
  EXPECT_EQ(lastFrame().quads.size(), 3u);
  // All glyphs come from one page, so they go out in a single draw.
  EXPECT_EQ(lastFrame().draws.size(), 1u);

  // Labels of one font share it: a character it lacks is logged once.
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::LabelBMFont* first = engine::LabelBMFont::create("AZ", "fonts/fixture.fnt");
  engine::LabelBMFont* second = engine::LabelBMFont::create("ZB", "fonts/fixture.fnt");
  // Each text has one glyph the font knows; the missing Z yields no quad in either label.
  EXPECT_EQ(first->getQuads().size() + second->getQuads().size(), 2u);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(LabelTest, ABitmapFontLabelWithoutItsFileIsEmpty) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::LabelBMFont* label = engine::LabelBMFont::create("AB", "fonts/absent.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  EXPECT_TRUE(label->getQuads().empty());
  EXPECT_EQ(log.count("fonts/absent.fnt"), 1u) << ::testing::PrintToString(log.texts());
  // A label without a font must also accept a later text and be drawn as nothing.
  label->setString("A");
  scene->addChild(label);
  frames(1);
  EXPECT_TRUE(lastFrame().quads.empty());
}

TEST_F(LabelTest, AnAtlasLabelPicksCellsByCharacterCode) {
  picture("UI/atlas.png", 40, 30);  // 4 x 3 cells of 10 x 10: '0' to ';'
  engine::LabelAtlas* label = engine::LabelAtlas::create("12;3:4", "UI/atlas.png", 10, 10, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(60, 10));
  ASSERT_EQ(label->getQuads().size(), 6u);
  // A cell's index is the character code less that of '0'. For ';' it is 59 - 48 = 11, which in
  // rows of four is column 3 of row 2, the rectangle at (30, 20).
  const int cells[] = {1, 2, 11, 3, 10, 4};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const engine::Quad& q = label->getQuads()[i];
    EXPECT_EQ(q.corners[engine::Quad::kBottomLeft].x, 10.0f * i);
    EXPECT_EQ(texturePixels(q, *label->getTexture()),
              Rect(float(cells[i] % 4 * 10), float(cells[i] / 4 * 10), 10, 10));
  }
  // Outside the cells: no quad, but its width.
  label->setString("1<2");
  // '<' has code 60 and so index 12, one past the last of the 12 cells. It still takes its 10
  // units, which leaves '2' at x = 20 as the second quad.
  EXPECT_EQ(label->getContentSize(), Size(30, 10));
  ASSERT_EQ(label->getQuads().size(), 2u);
  EXPECT_EQ(label->getQuads()[1].corners[engine::Quad::kBottomLeft].x, 20.0f);
}

}  // namespace
