/*
 * Checks how the label helpers choose font size and scale so that a text fits its space. A shared
 * rasterizer with a settable advance replaces real fonts, so widths follow from simple arithmetic
 * and the expected sizes can be worked out by hand. Retina text is switched off for the fixture,
 * because it doubles the font size and would change these numbers; one test turns it on again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/UILabel.h"
#include "engine/label/FixedMetricsRasterizer.h"
#include "framework/TextureGlobals.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"
#include "ui/CVScrollLabelTTF.h"
#include "ui/ScaleLabelTTFHelper.h"
#include "ui/UIAdjustLabelAltasHelper.h"

namespace {

using engine::Size;
using engine::TextHAlignment;

// Texts as wide as a test needs: every code point advances `perSize` x the
// font size (lines stay as high as the size).
class MeasuredRasterizer : public engine::FixedMetricsRasterizer {
 public:
  // Ignores the font and the character, so a text's width depends only on its length and size.
  float advance(const std::string&, float size, char32_t) override { return size * perSize; }
  float perSize = 0.5f;
};

class LabelHelpersTest : public enginetest::NullDeviceTest {
 protected:
  void SetUp() override {
    // Installed before the base set-up and taken out after the base teardown, so it is in place
    // for as long as the base fixture is.
    engine::TextRasterizer::setShared(metrics);
    NullDeviceTest::SetUp();
    s_enableRetinaText = false;
  }
  void TearDown() override {
    s_enableRetinaText = true;
    NullDeviceTest::TearDown();
    engine::TextRasterizer::setShared(nullptr);
  }
  // A text of `chars` characters measuring `width` at font `size`.
  std::string textOf(int chars, float width, float size) {
    // Solves width = chars x size x perSize: 20 characters at size 30 measure 500 when perSize is
    // about 0.833. The value stays for later texts in the same test.
    metrics->perSize = width / (float(chars) * size);
    return std::string(size_t(chars), 'x');
  }

  std::shared_ptr<MeasuredRasterizer> metrics = std::make_shared<MeasuredRasterizer>();
};

TEST_F(LabelHelpersTest, ShrinkStringCutsTheFontToTheWidthAndNeverBelowOne) {
  // In the worked example the label shows 500 x 0.5 = 250, so the font becomes 30 x 200 / 250 =
  // 24. A width of 1 would give 30 / 500 = 0.06, which is raised to 1.
  struct Case {
    const char* name;
    float fontSize, scale, measured, maxWidth, expected;
  } cases[] = {
      {"worked example", 30, 0.5f, 500, 200, 24},
      {"never below 1", 30, 1, 500, 1, 1},
      {"a text that fits", 30, 1, 500, 600, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = textOf(20, c.measured, c.fontSize);
    engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", c.fontSize);
    label->setScale(c.scale);
    ScaleLabelTTFHelper::setShrinkString(label, text, c.maxWidth);
    EXPECT_EQ(label->getString(), text);
    EXPECT_EQ(label->getFontSize(), c.expected);
  }
}

TEST_F(LabelHelpersTest, ShrinkStringOnALabelOfScaleZeroKeepsTheFontAndLogs) {
  engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", 30);
  label->setScale(0);
  enginetest::LogCapture log;
  ScaleLabelTTFHelper::setShrinkString(label, textOf(20, 500, 30), 200);
  // At scale 0 the shown width is 0 and gives no ratio to shrink by, so the size is left alone.
  EXPECT_EQ(label->getFontSize(), 30);
  EXPECT_TRUE(log.contains("scale is 0"));
}

TEST_F(LabelHelpersTest, TheGuiVariantStartsAgainFromTheGivenSizeOnEveryCall) {
  engine::UILabel* label = engine::UILabel::create();
  std::string wide = textOf(20, 500, 30);
  // 30 x 400 / 500 = 24.
  ScaleLabelTTFHelper::setShrinkString(label, 30, wide, 400);
  EXPECT_EQ(label->getFontSize(), 24);
  // Had the helper gone on from the shrunken font, the label would stay at 24.
  ScaleLabelTTFHelper::setShrinkString(label, 30, "x", 400);
  EXPECT_EQ(label->getFontSize(), 30);
}

TEST_F(LabelHelpersTest, AutoScaleFitsTheBytesToTheBoxLinesAndNeverGoesBelowOne) {
  // Each byte counts as one font size of width: 20 x 30 = 600 against two lines of 200 gives 30 x
  // 400 / 600 = 20. A box 20 high holds no whole line of size 30, so the size drops to 1.
  struct Case {
    const char* name;
    Size box;
    float expected;
  } cases[] = {
      {"two lines of 200", Size(200, 60), 20},
      {"a box lower than the size", Size(200, 20), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Corvale::LabelTTF16Bit* label =
        CVAutoScaleLabelHelper::create(std::string(20, 'x'), "Arial", 30, c.box, TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontSize(), c.expected);
    EXPECT_EQ(label->getDimensions(), c.box);
  }
}

TEST_F(LabelHelpersTest, RetinaTextDoublesTheLabelShowsItAtHalfAndForcesTheGameFont) {
  s_enableRetinaText = true;
  Corvale::LabelTTF16Bit* plain = ScaleLabelTTFHelper::create("Score", "Arial", 20);
  EXPECT_EQ(plain->getFontName(), "fzmmt");
  EXPECT_EQ(plain->getFontSize(), 40);
  EXPECT_EQ(plain->getScale(), 0.5f);

  Corvale::LabelTTF16Bit* boxed =
      CVAutoScaleLabelHelper::create(std::string(20, 'x'), "Arial", 30, Size(200, 60), TextHAlignment::Left);
  // The fitted size of 20 is doubled along with the box, and the scale of 0.5 brings both back to
  // the size asked for.
  EXPECT_EQ(boxed->getFontSize(), 40);
  EXPECT_EQ(boxed->getDimensions(), Size(400, 120));
  EXPECT_EQ(boxed->getScale(), 0.5f);

  s_enableRetinaText = false;
  Corvale::LabelTTF16Bit* off = ScaleLabelTTFHelper::create("Score", "Arial", 20);
  EXPECT_EQ(off->getFontName(), "Arial");
  EXPECT_EQ(off->getFontSize(), 20);
  EXPECT_EQ(off->getScale(), 1);
}

TEST_F(LabelHelpersTest, AnAtlasLabelKeepsItsBaseScaleUntilItIsTooWide) {
  const std::string digits = picture("digits.png", 120, 20);  // 12 cells of 10 x 20
  UIAdjustLabelAltasHelper* label = UIAdjustLabelAltasHelper::create(engine::Point(50, 60), 100, 0.8f);
  ASSERT_NE(label, nullptr);
  // The cells are 10 x 20 and the first one stands for "0".
  label->setProperty("", digits, 10, 20, "0");

  label->setAdjustString("123");  // 30 x 0.8 = 24 wide
  EXPECT_EQ(label->getScale(), 0.8f);
  EXPECT_EQ(label->getPosition(), engine::Point(50, 60));

  // The new centre is checked only after the next setAdjustString.
  label->setCenter(engine::Point(10, 10));
  // Too wide at the base scale, so the scale falls to 100 / 190, about 0.53.
  label->setAdjustString("1234567890123456789");  // 190 x 0.8 = 152 wide
  EXPECT_FLOAT_EQ(label->getContentSize().width * label->getScale(), 100);
  EXPECT_EQ(label->getPosition(), engine::Point(10, 10));
}

TEST_F(LabelHelpersTest, TheScrollLabelDrawsItsOwnQuadAndNothingWhenEmpty) {
  CVScrollLabelTTF* label = CVScrollLabelTTF::create("news", "Arial", 20);
  ASSERT_NE(label, nullptr);
  // The recorded quad is looked up by this name.
  label->setDebugName("news");
  label->setPosition(100, 100);
  scene->addChild(label);
  frames(1);
  const engine::RecordedQuad* quad = lastFrame().findQuad("news");
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->bounds.size, label->getContentSize());

  // An empty text must leave no quad at all in the frame, not one of zero size.
  label->setString("");
  frames(1);
  EXPECT_FALSE(lastFrame().wasDrawn("news"));
}

}  // namespace
