/*
 * Checks text layout and rendering against numbers worked out by hand, with a fixed-metrics
 * rasterizer in place of a real font. A layout is built from a text, a style and the metrics; the
 * renderer then takes that layout with the same metrics and draws the glyphs where the layout
 * placed them. Tables hold the line-breaking, alignment and bad-input cases, and the rendering
 * tests read single pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/label/TextLayout.h"
#include "engine/label/TextRenderer.h"
#include "engine/label/Utf8.h"
#include "engine/render/Image.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::TextHAlignment;
using engine::TextVAlignment;

// A box side of 0 means no limit on that side, so by default the text sets its own size.
engine::TextStyle style(float size, float boxWidth = 0, float boxHeight = 0,
                        TextHAlignment h = TextHAlignment::Center, TextVAlignment v = TextVAlignment::Top) {
  engine::TextStyle s;
  s.fontName = "Arial";
  s.fontSize = size;
  s.boxWidth = boxWidth;
  s.boxHeight = boxHeight;
  s.horizontal = h;
  s.vertical = v;
  return s;
}

// Rebuilds each line from the glyphs placed in it, so characters the layout dropped or replaced
// show up in the comparison. A line without glyphs gives an empty string.
std::vector<std::string> lineTexts(const engine::TextLayout& layout) {
  std::vector<std::string> texts;
  for (const engine::TextLine& line : layout.lines()) {
    std::u32string text;
    for (const engine::PlacedGlyph& g : line.glyphs) text += g.codePoint;
    texts.push_back(engine::encodeUtf8(text));
  }
  return texts;
}

// Size 20 with the fixed metrics: 10 per character, lines 20 high.
TEST(TextLayout, ContentSizesAndLineBreaks) {
  // A box side that is given becomes the reported size, even if the text is smaller; an empty text
  // is 0 by 0 despite its box. Spaces at a break vanish: "aaa bbb" takes 70 of 80 and "ccc" starts
  // the next line. A width of 35 holds three characters, so the ten-letter word splits into 3, 3,
  // 3 and 1. In a box 45 high, lines start at 0, 20 and 40; the third is kept though it ends at
  // 60, and the fourth, starting at 60, is cut.
  const struct {
    const char* name;
    std::string text;
    float boxWidth, boxHeight;
    float width, height;
    std::vector<std::string> lines;
  } cases[] = {
      {"one line", "hello", 0, 0, 50, 20, {"hello"}},
      {"newlines", "ab\ncdef\n\nx", 0, 0, 40, 80, {"ab", "cdef", "", "x"}},
      {"carriage return newline", "ab\r\ncd", 0, 0, 20, 40, {"ab", "cd"}},
      {"tab and control characters",
       "a\tb\x01\x7F"
       "c",
       0,
       0,
       40,
       20,
       {"a bc"}},
      {"wrapped at spaces in a box", "aaa bbb  ccc", 80, 100, 80, 100, {"aaa bbb", "ccc"}},
      {"box without height grows", "aaa bbb ccc", 35, 0, 35, 60, {"aaa", "bbb", "ccc"}},
      {"exact fit stays on one line", "aaaa bbb", 80, 0, 80, 20, {"aaaa bbb"}},
      {"between Chinese characters", "你好世界", 25, 0, 25, 40, {"你好", "世界"}},
      {"word then Chinese", "ab你好", 35, 0, 35, 40, {"ab你", "好"}},
      {"inside a long word", "abcdefghij xy", 35, 0, 35, 100, {"abc", "def", "ghi", "j", "xy"}},
      {"newline inside a box", "ab\ncd ef", 100, 0, 100, 40, {"ab", "cd ef"}},
      {"cut below the box", "a b c d e", 15, 45, 15, 45, {"a", "b", "c"}},
      {"empty", "", 80, 100, 0, 0, {}},
  };
  engine::FixedMetricsRasterizer metrics;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::TextLayout layout(c.text, style(20, c.boxWidth, c.boxHeight), metrics);
    EXPECT_FLOAT_EQ(layout.width(), c.width);
    EXPECT_FLOAT_EQ(layout.height(), c.height);
    EXPECT_EQ(lineTexts(layout), c.lines);
  }
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  // The text is 30 by 20 in a box of 100 by 80, which leaves 70 across and 60 down: none of it,
  // half of it or all of it goes before the line.
  const struct {
    TextHAlignment h;
    TextVAlignment v;
    float x, top;
  } cases[] = {
      {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
      {TextHAlignment::Center, TextVAlignment::Center, 35, 30},
      {TextHAlignment::Right, TextVAlignment::Bottom, 70, 60},
  };
  engine::FixedMetricsRasterizer metrics;
  for (const auto& c : cases) {
    const engine::TextLayout layout("abc", style(20, 100, 80, c.h, c.v), metrics);
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines()[0].x, c.x);
    EXPECT_FLOAT_EQ(layout.lines()[0].top, c.top);
    // At size 20 the baseline lies 16 below the top of the line, wherever alignment puts that
    // line.
    EXPECT_FLOAT_EQ(layout.lines()[0].baseline, c.top + 16);
  }
  // Without a box the narrower lines align within the widest.
  const engine::TextLayout free("a\nabc", style(20, 0, 0, TextHAlignment::Right), metrics);
  // The widest line is 30 and "a" is 10, so right alignment shifts it by 20.
  EXPECT_FLOAT_EQ(free.lines()[0].x, 20);
  // A text taller than its box starts at the top whatever the alignment.
  const engine::TextLayout tall("a\nb\nc", style(20, 20, 30, TextHAlignment::Left, TextVAlignment::Bottom),
                                metrics);
  // Bottom alignment would put the first line above the box, so its top is held at 0.
  EXPECT_FLOAT_EQ(tall.lines()[0].top, 0);
  // The second line starts at 20, inside the 30 of the box; the third would start at 40 and is
  // cut.
  EXPECT_EQ(tall.lines().size(), 2u);
}

TEST(TextLayout, BadSizesAndBadTextAreLoggedOnce) {
  const float inf = std::numeric_limits<float>::infinity();
  // A size of 0 or not a number becomes 1, where two characters of half a unit make a width of 1;
  // a size too large becomes the maximum. An infinite or negative box side counts as no box, hence
  // 5 characters by 10 = 50. Each invalid byte turns into one replacement character, so four
  // glyphs give 40.
  const struct {
    const char* name;
    std::string text;
    engine::TextStyle style;
    float fontSize, width, height;
    std::vector<std::string> lines;
  } cases[] = {
      {"size 0", "ab", style(0), 1, 1, 1, {"ab"}},
      {"size not a number", "ab", style(std::nanf("")), 1, 1, 1, {"ab"}},
      {"size too large",
       "a",
       style(5000),
       engine::kMaxFontSize,
       engine::kMaxFontSize / 2,
       engine::kMaxFontSize,
       {"a"}},
      {"infinite box width", "ab cd", style(20, inf, 0), 20, 50, 20, {"ab cd"}},
      {"negative box height", "ab", style(20, 0, -5), 20, 20, 20, {"ab"}},
      {"invalid UTF-8",
       "a\xFF\xFE"
       "b",
       style(20),
       20,
       40,
       20,
       {"a\uFFFD\uFFFDb"}},
  };
  engine::FixedMetricsRasterizer metrics;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture per case, opened before the layout is built, so the count covers this layout
    // alone. Two bad bytes in one text still make a single entry.
    enginetest::LogCapture log(engine::LogLevel::Info);
    const engine::TextLayout layout(c.text, c.style, metrics);
    EXPECT_FLOAT_EQ(layout.fontSize(), c.fontSize);
    EXPECT_FLOAT_EQ(layout.width(), c.width);
    EXPECT_FLOAT_EQ(layout.height(), c.height);
    EXPECT_EQ(lineTexts(layout), c.lines);
    EXPECT_EQ(log.size(), 1u);
  }
}

// The fixed-metrics glyph is a block 10 wide from the baseline up 16 rows.
TEST(TextRender, GlyphsLandWhereTheLayoutPutThem) {
  engine::FixedMetricsRasterizer metrics;
  const engine::TextLayout layout("a b", style(20, 50, 40, TextHAlignment::Right, TextVAlignment::Bottom),
                                  metrics);
  const engine::AlphaBitmap bitmap = engine::renderTextCoverage(layout, metrics);
  ASSERT_EQ(bitmap.width, 50);
  ASSERT_EQ(bitmap.height, 40);
  // Coverage holds one value per pixel, row after row from the top.
  const auto at = [&](int x, int y) { return int(bitmap.coverage[std::size_t(y) * bitmap.width + x]); };
  // The line "a b" is 30 wide, right-aligned from x 20, 20 high from y 20; its baseline at 36.
  EXPECT_EQ(at(20, 20), 255);  // 'a'
  // The last row of the glyph: 16 rows up from baseline 36 are rows 20 to 35, and columns 20 to 29
  // belong to 'a'.
  EXPECT_EQ(at(29, 35), 255);
  EXPECT_EQ(at(30, 30), 0);    // the space
  EXPECT_EQ(at(40, 30), 255);  // 'b'
  EXPECT_EQ(at(49, 35), 255);
  EXPECT_EQ(at(19, 30), 0);
  EXPECT_EQ(at(25, 36), 0);  // below the baseline
  EXPECT_EQ(at(25, 19), 0);

  const engine::Image image = engine::renderTextImage(layout, metrics);
  ASSERT_TRUE(image.hasAlpha());
  // Four bytes per pixel: this is the pixel at column 20, row 20, inside 'a'.
  const std::uint8_t* white = image.pixels().data() + (std::size_t(20) * 50 + 20) * 4;
  const std::uint8_t* clear = image.pixels().data();
  EXPECT_EQ((std::vector<int>{white[0], white[1], white[2], white[3]}),
            (std::vector<int>{255, 255, 255, 255}));
  // Colour is white even where nothing is drawn; coverage goes into alpha alone.
  EXPECT_EQ((std::vector<int>{clear[0], clear[1], clear[2], clear[3]}), (std::vector<int>{255, 255, 255, 0}));

  EXPECT_TRUE(engine::renderTextImage(engine::TextLayout("", style(20), metrics), metrics).empty());
}

TEST(TextRender, AnOversizedTextIsCutToTheLargestPicture) {
  engine::FixedMetricsRasterizer metrics;
  // A character is half the font size wide, so 20 of them make a line ten font sizes wide, beyond
  // the largest side, while the height of one line still fits.
  const engine::TextLayout layout(std::string(20, 'w'), style(engine::kMaxFontSize), metrics);
  // Opened after the layout, so the one entry counted comes from the rendering.
  enginetest::LogCapture log(engine::LogLevel::Info);
  const engine::AlphaBitmap bitmap = engine::renderTextCoverage(layout, metrics);
  EXPECT_EQ(bitmap.width, engine::Image::kMaxSide);
  EXPECT_EQ(bitmap.height, int(engine::kMaxFontSize));
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
