/*
 * Checks that the layout reader builds a tree of widgets from JSON text, and what it does with
 * layouts that are partly or wholly unusable. The fixture writes pictures and a frame list into
 * the scratch directory; each test then writes a layout, loads it by name and looks widgets up in
 * the result. A good layout must load without layout warnings, a bad part costs one log line and
 * leaves the rest usable, and an unreadable file still gives a panel. The log capture is opened
 * before the load so that the load's own lines are counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/LayoutReader.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImageView.h"
#include "engine/gui/UILabel.h"
#include "engine/gui/UILabelAtlas.h"
#include "engine/gui/UILayer.h"
#include "engine/gui/UILoadingBar.h"
#include "engine/gui/UIPanel.h"
#include "engine/gui/UIScrollView.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine/WidgetTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::LayoutReader;
using engine::Point;
using engine::Size;
using engine::UIWidget;

// Every widget type once, under a clipping panel.
const char* const kEveryType = R"({
  "version": 1,
  "frameLists": ["UI/sheet.plist"],
  "root": { "type": "panel", "name": "UIPanel", "size": [568, 320], "clipping": true,
            "backgroundColor": [10, 20, 30], "backgroundOpacity": 128,
    "children": [
      { "type": "imageView", "name": "ResultBg", "tag": 3, "position": [284, 160], "scaleX": 1.5,
        "scaleY": 0.5, "picture": { "file": "UI/bg.png" }, "z": -1 },
      { "type": "button", "name": "btn_close", "tag": 7, "position": [500, 280], "touchEnabled": true,
        "normal": { "frame": "close.png" }, "pressed": { "file": "UI/close_on.png" },
        "title": "Close", "font": "fzmmt", "fontSize": 20, "titleColor": [250, 200, 100], "flipX": true },
      { "type": "label", "name": "title", "text": "Shop", "fontSize": 30, "alignH": "left",
        "color": [255, 0, 0], "opacity": 200, "rotation": 15, "visible": false },
      { "type": "atlasLabel", "name": "coins", "text": "1234", "charMap": "UI/digits.png",
        "itemWidth": 10, "itemHeight": 16, "startChar": "0", "anchor": [0, 0.5] },
      { "type": "loadingBar", "name": "timeBar", "picture": { "file": "UI/bar.png" }, "percent": 25,
        "direction": "right" },
      { "type": "scrollView", "name": "scroll_item", "position": [20, 20], "size": [200, 100],
        "innerSize": [200, 400], "direction": "vertical",
        "children": [ { "type": "panel", "name": "row0", "size": [200, 50] } ] }
    ] } })";

class LayoutTest : public enginetest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Each picture has a different size, so a size check in the tests also tells which picture a
    // widget took.
    picture("UI/bg.png", 100, 50);
    picture("UI/close_on.png", 30, 30);
    picture("UI/digits.png", 100, 16);
    picture("UI/bar.png", 80, 8);
    picture("UI/sheet.png", 64, 64);
    // The list gives its picture as sheet.png, the file written just above as UI/sheet.png. Its
    // one frame is 32 x 24 in a 64 x 64 sheet, so a widget that took the whole sheet would show
    // the wrong size.
    write("UI/sheet.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n"
          "<dict><key>close.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
          "<key>width</key><integer>32</integer><key>height</key><integer>24</integer></dict></dict>\n"
          "<key>picture</key>\n<dict><key>file</key><string>sheet.png</string></dict>\n</dict>\n</plist>\n");
  }
  // Must return void, because ASSERT_TRUE leaves a function with a plain return.
  void write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFileBytes(scratch.file(name), text));
  }
  // Gives null both when the name is not found and when the widget has another type, so the
  // callers' null check covers the two at once.
  template <class T>
  static T* find(UIWidget* root, const std::string& name) {
    return dynamic_cast<T*>(root->getChildByName(name));
  }
};

TEST_F(LayoutTest, EveryWidgetTypeLoadsWithItsNamesTagsPicturesAndSizes) {
  write("UI/editUI/ShopUI.ExportJson", kEveryType);
  enginetest::LogCapture log;
  UIWidget* root = LayoutReader::widgetFromJsonFile("UI/editUI/ShopUI.ExportJson");
  auto* panel = dynamic_cast<engine::UIPanel*>(root);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(log.count("layout", engine::LogLevel::Warning), 0u);
  EXPECT_EQ(panel->getName(), "UIPanel");
  EXPECT_EQ(panel->getSize(), Size(568, 320));
  EXPECT_TRUE(panel->isClippingEnabled());
  EXPECT_EQ(panel->getAnchorPoint(), Point(0, 0));
  EXPECT_TRUE(panel->hasBackGroundColor());

  auto* image = find<engine::UIImageView>(root, "ResultBg");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getTag(), 3);
  EXPECT_EQ(image->getTextureName(), "UI/bg.png");
  // The content size is the picture's own; the scales of 1.5 and 0.5 do not enter into it.
  EXPECT_EQ(image->getContentSize(), Size(100, 50));
  EXPECT_EQ(image->getPosition(), Point(284, 160));
  EXPECT_EQ(image->getScaleX(), 1.5f);
  EXPECT_EQ(image->getScaleY(), 0.5f);
  EXPECT_EQ(image->getZOrder(), -1);

  auto* button = find<engine::UIButton>(root, "btn_close");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTag(), 7);
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_EQ(button->getContentSize(), Size(32, 24)) << "the normal frame's size";
  EXPECT_TRUE(button->hasPressedPicture());
  // The pressed picture keeps its own 30 x 30 and does not change the button's size, which follows
  // the normal picture.
  EXPECT_EQ(button->getPressedRenderer()->getContentSize(), Size(30, 30));
  EXPECT_EQ(button->getTitleText(), "Close");
  EXPECT_EQ(button->getTitleFontName(), "fzmmt");
  EXPECT_EQ(button->getTitleFontSize(), 20);
  EXPECT_EQ(button->getTitleColor(), engine::Color3B(250, 200, 100));
  EXPECT_TRUE(button->isFlipX());
  // The flip has to reach the sprite that is drawn, not just the flag on the button.
  EXPECT_TRUE(button->getNormalRenderer()->isFlipX());

  auto* label = find<engine::UILabel>(root, "title");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "Shop");
  EXPECT_EQ(label->getFontSize(), 30);
  EXPECT_EQ(label->getTextHorizontalAlignment(), engine::TextHAlignment::Left);
  EXPECT_EQ(label->getContentSize(), Size(60, 30)) << "four characters of half the size";
  EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(label->getOpacity(), 200);
  EXPECT_EQ(label->getRotation(), 15);
  EXPECT_FALSE(label->isVisible());
  // The colour is set on the widget but drawn by the label inside it, so the check looks at what
  // arrives there.
  EXPECT_EQ(label->getLabelRenderer()->getDisplayedColor(), engine::Color3B(255, 0, 0));

  auto* coins = find<engine::UILabelAtlas>(root, "coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->getStringValue(), "1234");
  EXPECT_EQ(coins->getCharMapFile(), "UI/digits.png");
  // Four characters of itemWidth 10 by itemHeight 16; after the change to "56" below, two of them
  // give 20.
  EXPECT_EQ(coins->getContentSize(), Size(40, 16));
  EXPECT_EQ(coins->getAnchorPoint(), Point(0, 0.5f));
  coins->setStringValue("56");
  EXPECT_EQ(coins->getContentSize(), Size(20, 16));

  auto* bar = find<engine::UILoadingBar>(root, "timeBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 25);
  EXPECT_EQ(bar->getDirection(), engine::UILoadingBar::Direction::Right);
  // A bar at 25 percent keeps the full size of its picture, so layout around it does not depend on
  // progress.
  EXPECT_EQ(bar->getContentSize(), Size(80, 8));

  auto* scroll = find<engine::UIScrollView>(root, "scroll_item");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getSize(), Size(200, 100));
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 400));
  // The inner container is 400 high in a view of 100. Its bottom sits at 100 - 400 = -300, which
  // puts the top of the content at the top of the view.
  EXPECT_EQ(scroll->getInnerContainerPosition(), Point(0, -300));
  UIWidget* row = scroll->getChildByName("row0");
  ASSERT_NE(row, nullptr);
  // The scroll view finds the row by name, yet the row's parent is the inner container, as that is
  // the node which moves when scrolling.
  EXPECT_EQ(row->getParent(), scroll->getInnerContainer());

  // Lookups through a GUI layer; a name the layout lacks is logged with the layout.
  engine::UILayer* layer = engine::UILayer::create();
  layer->addWidget(root);
  EXPECT_EQ(layer->getWidgetByName("btn_close"), button);
  EXPECT_EQ(layer->getWidgetByTag(3), image);
  EXPECT_EQ(layer->getWidgetByName("btnOn_buyGold"), nullptr);
  EXPECT_EQ(log.count("'btnOn_buyGold'"), 1u);
  // The capture has been open since before the load, so a count of one also shows that loading
  // wrote no line with this file's name.
  EXPECT_EQ(log.count("UI/editUI/ShopUI.ExportJson"), 1u);
}

TEST_F(LayoutTest, BadPartsAreLoggedOnceEachAndTheRestLoads) {
  write("bad.ExportJson", R"({ "root": { "type": "panel", "name": "root", "size": [100, 100],
    "children": [
      { "type": "armature", "name": "odd", "children": [ { "type": "button", "name": "inner" } ] },
      { "type": "imageView", "name": "stretched", "scaleX": "big", "picture": { "file": "UI/bg.png" } },
      { "type": "imageView", "name": "lost", "picture": { "file": "UI/nowhere.png" }, "tag": 9 },
      { "type": "label", "name": "fine", "text": "ok" }
    ] } })");
  enginetest::LogCapture log;
  UIWidget* root = LayoutReader::widgetFromJsonFile("bad.ExportJson");
  ASSERT_NE(root, nullptr);
  // Three of the four children are faulty, and each warning names the layout file, so a line can
  // be traced without knowing who loaded it.
  EXPECT_EQ(log.count("bad.ExportJson", engine::LogLevel::Warning), 3u);
  EXPECT_EQ(log.count("unknown type 'armature'"), 1u);
  // Only three lines exist in total, so the unknown type and the widget's name stand in the same
  // line.
  EXPECT_EQ(log.count("widget 'odd'"), 1u);
  EXPECT_EQ(log.count("widget 'stretched': bad value for 'scaleX': \"big\""), 1u);
  EXPECT_EQ(log.count("widget 'lost': picture 'UI/nowhere.png' is missing"), 1u);
  // Counts lines of every captured level: beyond the three warnings nothing was logged, not even
  // for the button inside the skipped widget.
  EXPECT_EQ(log.lines().size(), 3u);

  EXPECT_EQ(root->getChildByName("odd"), nullptr);
  EXPECT_EQ(root->getChildByName("inner"), nullptr) << "skipped with its parent";
  UIWidget* stretched = root->getChildByName("stretched");
  ASSERT_NE(stretched, nullptr);
  // The unusable value leaves the scale at its default of 1, and the widget's picture is loaded
  // all the same.
  EXPECT_EQ(stretched->getScaleX(), 1);
  EXPECT_EQ(stretched->getContentSize(), Size(100, 50));
  UIWidget* lost = root->getChildByName("lost");
  ASSERT_NE(lost, nullptr);
  // A missing picture costs the widget its size only; the other keys are still applied.
  EXPECT_EQ(lost->getTag(), 9);
  EXPECT_EQ(lost->getContentSize(), Size(0, 0));
  EXPECT_NE(root->getChildByName("fine"), nullptr);
}

TEST_F(LayoutTest, AMissingOrBrokenFileGivesAnEmptyPanelOfTheDesignSize) {
  // The text stops after the key, so the file exists but does not parse. The other name in the
  // loop is not written in this test, which gives the missing-file case.
  write("broken.ExportJson", "{ \"root\": ");
  for (const char* file : {"UI/editUI/ResultUI.ExportJson", "broken.ExportJson"}) {
    SCOPED_TRACE(file);
    enginetest::LogCapture log;
    // A plain widget would fail the cast: callers that expect a panel as the root get one even
    // from an unreadable file.
    auto* panel = dynamic_cast<engine::UIPanel*>(LayoutReader::widgetFromJsonFile(file));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSize(), Size(568, 320));
    EXPECT_EQ(panel->getChildByName("UIPanel"), nullptr);
    // With the next check this means that the one line logged names the file.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(file), 1u);
  }
}

}  // namespace
