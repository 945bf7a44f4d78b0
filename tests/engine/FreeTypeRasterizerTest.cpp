/*
 * Runs the rasterizer on fonts installed on the system and compares glyphs of one font name with
 * those of another, so no stored pictures are needed. The font table turns a name into a file, the
 * rasterizer chooses between that file and the fallback for each character, and layout and drawing
 * build on its glyphs. The fixture skips the tests when the needed fonts are absent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/label/TextLayout.h"
#include "engine/label/TextRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// The table the game ships, on a Debian system.
const char* const kTable =
    "fzmmt /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf\n"
    "Arial /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
    "* /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf "
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n";

class FreeTypeRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_fonts = std::make_shared<engine::FontTable>();
    m_fonts->loadFromString(kTable, "fonts.txt");
    const std::string arial = m_fonts->fileForFont("Arial");
    // DejaVu comes last in the "*" row, so it is the fallback only when neither Chinese font
    // exists. Arial and the fallback would then be one file, and the tests could not tell them
    // apart.
    if (!m_fonts->hasFont("Arial") || arial == m_fonts->fallbackFile()) {
      GTEST_SKIP() << "needs DejaVu Sans (fonts-dejavu-core) and a Chinese font (fonts-wqy-microhei)";
    }
  }

  std::shared_ptr<engine::FontTable> m_fonts;
};

TEST_F(FreeTypeRasterizerTest, ChineseInAnArialLabelComesFromTheFallbackFont) {
  engine::FreeTypeRasterizer rasterizer(m_fonts);
  EXPECT_TRUE(rasterizer.hasGlyph("Arial", U'A'));
  EXPECT_EQ(rasterizer.glyphSourceFile("Arial", U'A'), m_fonts->fileForFont("Arial"));
  for (char32_t cp : std::u32string(U"中文字")) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    // hasGlyph looks only at the font's own file, while glyphSourceFile names the file that is
    // really used, fallback included.
    EXPECT_FALSE(rasterizer.hasGlyph("Arial", cp));
    EXPECT_TRUE(rasterizer.hasGlyph("fzmmt", cp));
    EXPECT_EQ(rasterizer.glyphSourceFile("Arial", cp), m_fonts->fallbackFile());
    // Both names end at the same Chinese file, so the bitmaps must match. The first reference has
    // to stay valid while the second glyph is fetched.
    const engine::GlyphBitmap& arial = rasterizer.glyph("Arial", 24, cp);
    const engine::GlyphBitmap& own = rasterizer.glyph("fzmmt", 24, cp);
    EXPECT_FALSE(arial.coverage.empty());
    EXPECT_GT(arial.advance, 0);
    EXPECT_EQ(arial.coverage, own.coverage);
    EXPECT_EQ(arial.advance, own.advance);
  }
  // Cached per (font, size, code point).
  EXPECT_EQ(&rasterizer.glyph("Arial", 24, U'A'), &rasterizer.glyph("Arial", 24, U'A'));
  EXPECT_NE(&rasterizer.glyph("Arial", 24, U'A'), &rasterizer.glyph("Arial", 25, U'A'));
  EXPECT_GT(rasterizer.metrics("Arial", 24).lineHeight, 0);

  // Through layout and drawing: the fallback glyphs put ink in the Chinese half.
  engine::TextStyle style;
  style.fontName = "Arial";
  style.fontSize = 24;
  const engine::TextLayout layout("AB中文", style, rasterizer);
  const engine::AlphaBitmap bitmap = engine::renderTextCoverage(layout, rasterizer);
  // Glyph 2 is the first Chinese one, after A and B. The position is cut to a whole number and
  // moved on by one column, so 33.6 would start the count at 34.
  const int chineseFrom = static_cast<int>(layout.lines()[0].glyphs[2].x) + 1;
  int ink = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = chineseFrom; x < bitmap.width; ++x)
      ink += bitmap.coverage[std::size_t(y) * bitmap.width + x] > 0;
  }
  EXPECT_GT(ink, 0);
}

TEST_F(FreeTypeRasterizerTest, AFontFileFreeTypeRefusesFallsBackWithOneLine) {
  testsupport::ScratchDirectory dir;
  const std::string broken = dir.file("broken-font.ttf");
  ASSERT_TRUE(testsupport::writeFileBytes(broken, "not a font"));
  auto fonts = std::make_shared<engine::FontTable>();
  // The table accepts this row because the file exists; only FreeType finds out that it is no
  // font.
  fonts->loadFromString(std::string(kTable) + "Broken " + broken + "\n", "fonts.txt");

  // Capturing starts after the table is loaded, so lines about its rows are not counted.
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::FreeTypeRasterizer rasterizer(fonts);
  EXPECT_EQ(rasterizer.glyphSourceFile("Broken", U'A'), fonts->fallbackFile());
  EXPECT_FALSE(rasterizer.glyph("Broken", 20, U'A').coverage.empty());
  // Two calls used the broken font, yet it is reported once.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(log.count(broken), 1u);
}

}  // namespace
