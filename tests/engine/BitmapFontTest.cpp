/*
 * Tests two ways of turning text into pictures: a bitmap font parsed from its text description,
 * and a picture cut into equal cells by character code. The font tests join description fragments,
 * parse them and check metrics, glyph positions and the logged problem. The cell tests work from
 * sizes passed to the constructor and need no picture file. A missing character or bad input must
 * give a defined result, and the log line count is checked to catch repeated or absent warnings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/label/AtlasCharMap.h"
#include "engine/label/BitmapFont.h"
#include "tests/support/LogCapture.h"

namespace {

const char* const kHeader =
    "info face=\"Floating Digits\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 "
    "spacing=1,1\n"
    "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1 packed=0\n";
const char* const kPage = "page id=0 file=\"digits.png\"\n";
const char* const kChars =
    "chars count=3\n"
    "char id=48   x=0  y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0 chnl=15\n"
    "char id=49   x=21 y=0 width=12 height=30 xoffset=0 yoffset=2 xadvance=14 page=0 chnl=15\n"
    "char id=20013 x=40 y=32 width=30 height=30 xoffset=-1 yoffset=3 xadvance=31 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-3\n";

TEST(BitmapFont, ParsesTheCommonTextFormat) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::BitmapFont font;
  ASSERT_TRUE(font.parse(std::string(kHeader) + kPage + kChars, "UI/labelatlas_2.fnt"));
  EXPECT_EQ(log.size(), 0u);
  EXPECT_EQ(font.face(), "Floating Digits");
  EXPECT_EQ(font.size(), 32);
  EXPECT_EQ(font.lineHeight(), 36);
  EXPECT_EQ(font.base(), 29);
  EXPECT_EQ(font.pageWidth(), 128);
  EXPECT_EQ(font.pageHeight(), 64);
  // The page file is taken relative to the folder of the font description: "UI/" comes from the
  // path passed to parse().
  EXPECT_EQ(font.pageFile(), "UI/digits.png");
  EXPECT_EQ(font.characterCount(), 3u);

  // 0x4E2D is 20013, the decimal id used in the description.
  const engine::BitmapFontChar* zh = font.character(0x4E2D);
  ASSERT_NE(zh, nullptr);
  EXPECT_EQ((std::vector<int>{zh->x, zh->y, zh->width, zh->height, zh->xOffset, zh->yOffset, zh->xAdvance}),
            (std::vector<int>{40, 32, 30, 30, -1, 3, 31}));
  EXPECT_EQ(font.character(U'2'), nullptr);
  EXPECT_EQ(font.kerning(U'0', U'1'), -3);
  // Kerning belongs to an ordered pair: "01" has an entry, "10" has none and gives 0.
  EXPECT_EQ(font.kerning(U'1', U'0'), 0);
}

TEST(BitmapFont, LaysOutLinesWithKerningAndSkipsMissingCharacters) {
  engine::BitmapFont font;
  ASSERT_TRUE(font.parse(std::string(kHeader) + kPage + kChars, "digits.fnt"));
  // Starts after parse(), so the lines counted below come from the layout alone.
  enginetest::LogCapture log(engine::LogLevel::Info);
  const engine::BitmapTextLayout layout = font.layOut("01x0\n1x");
  // "01": 22 - 3 (kerning) + 14 = 33; 'x' is skipped, then '0' at 33; the second line is "1".
  EXPECT_FLOAT_EQ(layout.width, 55);
  // Two lines of 36. The width above is that of the longer line, 33 + 22 = 55.
  EXPECT_FLOAT_EQ(layout.height, 72);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  const auto at = [&](std::size_t i) { return std::vector<float>{layout.glyphs[i].x, layout.glyphs[i].y}; };
  EXPECT_EQ(at(0), (std::vector<float>{1, 2}));
  // The pen stands at 22 - 3 = 19 and this glyph's xoffset is 0. The next one is at 33 + 1 = 34.
  EXPECT_EQ(at(1), (std::vector<float>{19, 2}));
  EXPECT_EQ(at(2), (std::vector<float>{34, 2}));
  // The second line starts the pen at x 0 again, and y is 36 + 2 = 38.
  EXPECT_EQ(at(3), (std::vector<float>{0, 38}));
  EXPECT_EQ(layout.glyphs[3].character->id, U'1');
  // 'x' is missing twice in the text but is logged once.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(log.count("U+0078"), 1u);

  const engine::BitmapTextLayout empty = font.layOut("");
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_FLOAT_EQ(empty.width, 0);
  EXPECT_FLOAT_EQ(empty.height, 0);
}

TEST(BitmapFont, BadFontsAreLoggedAndSafe) {
  // Unusable fonts report 0 characters, while a bad char line costs just that character. 120 + 20
  // = 140 passes the page width of 128. In the int-range case x + width would overflow a 32-bit
  // int, so the bounds check must reject it without wrapping around.
  const struct {
    const char* name;
    std::string text;
    bool usable;
    std::size_t characters;
    const char* logged;  // a part of the one log line
  } cases[] = {
      {"no page", std::string(kHeader) + kChars, false, 0, "no page 0"},
      {"page without a file", std::string(kHeader) + "page id=0\n" + kChars, false, 0, "no page 0"},
      {"two pages keep page 0",
       std::string(kHeader) + kPage + "page id=1 file=\"more.png\"\n" + kChars +
           "char id=50 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 page=1\n",
       true, 3, "2 pages"},
      {"char without an id", std::string(kHeader) + kPage + kChars + "char x=1 y=1\n", true, 3, "line 10"},
      {"char with a bad number",
       std::string(kHeader) + kPage + kChars + "char id=51 x=1a y=0 width=5 height=5 xadvance=6\n", true, 3,
       "x=\"1a\""},
      {"char outside the page",
       std::string(kHeader) + kPage + kChars + "char id=52 x=120 y=0 width=20 height=5 xadvance=6\n", true, 3,
       "outside"},
      {"char whose edge passes the int range",
       std::string(kHeader) + kPage + kChars + "char id=53 x=2147483647 y=0 width=20 height=5 xadvance=6\n",
       true, 3, "outside"},
      {"page but no chars", std::string(kHeader) + kPage, false, 0, "no characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::LogCapture log(engine::LogLevel::Info);
    engine::BitmapFont font;
    EXPECT_EQ(font.parse(c.text, "fonts/test.fnt"), c.usable);
    EXPECT_EQ(font.characterCount(), c.characters);
    // An assertion that ends the test, since the checks below read the first line.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.texts()[0].find(c.logged), std::string::npos) << log.texts()[0];
    EXPECT_NE(log.texts()[0].find("fonts/test.fnt"), std::string::npos);
  }
}

// A 12-cell picture of 4 columns and 3 rows, start character '0'.
TEST(AtlasCharMap, CellsFollowTheCharacterCodes) {
  const engine::AtlasCharMap map(40, 60, 10, 20, U'0', "UI/labelatlas_1.png");
  ASSERT_EQ(map.cellCount(), 12);
  // The index is the code minus that of '0': ';' is 59 - 48 = 11 and ':' is 58 - 48 = 10.
  EXPECT_EQ(map.cellsFor("12;3:4"), (std::vector<int>{1, 2, 11, 3, 10, 4}));
  // Below the start, past the last cell: no glyph, width kept.
  EXPECT_EQ(map.cellsFor("/<"), (std::vector<int>{-1, -1}));
  // Three characters of 10. The two without a glyph still take up their width.
  EXPECT_FLOAT_EQ(map.contentWidth("1/<"), 30);

  engine::AtlasCell cell;
  ASSERT_TRUE(map.cellRect(11, cell));
  // Cell 11 is column 11 % 4 = 3 and row 11 / 4 = 2, so x is 30 and y is 40.
  EXPECT_EQ((std::vector<int>{cell.x, cell.y, cell.width, cell.height}), (std::vector<int>{30, 40, 10, 20}));
  ASSERT_TRUE(map.cellRect(4, cell));
  EXPECT_EQ((std::vector<int>{cell.x, cell.y}), (std::vector<int>{0, 20}));
  EXPECT_FALSE(map.cellRect(12, cell));
}

TEST(AtlasCharMap, OnlyWholeCellsCount) {
  // 45 / 10 gives 4 columns and 59 / 20 gives 2 rows; the leftover pixels are ignored.
  EXPECT_EQ(engine::AtlasCharMap(45, 59, 10, 20, U'0', "a.png").cellCount(), 4 * 2);
  enginetest::LogCapture log(engine::LogLevel::Info);
  // 9 pixels are narrower than one cell, so there are no columns. Even the start character then
  // has no index.
  const engine::AtlasCharMap none(9, 60, 10, 20, U'0', "small.png");
  EXPECT_EQ(none.cellCount(), 0);
  EXPECT_EQ(none.cellIndex(U'0'), -1);
  EXPECT_EQ(log.count("small.png"), 1u);
}

}  // namespace
