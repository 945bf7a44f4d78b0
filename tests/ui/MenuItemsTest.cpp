/*
 * Plays scripted touches on menu items, toggles and buttons in a test scene, then checks which
 * handlers ran, how many click sounds were recorded and whether the pressed look went away again.
 * The fixture loads a generated tone as sound 0, and one shared handler object strings the names
 * of what fired together, so order and repeats show in a single comparison. Tests that run several
 * rounds clear that string before each one; otherwise earlier names would leak into the next
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/gui/UILayer.h"
#include "engine/label/LabelTTF.h"
#include "framework/AudioEngine.h"
#include "framework/TextureGlobals.h"
#include "tests/engine/WidgetTestSupport.h"
#include "tests/support/AudioSupport.h"
#include "tests/support/LogCapture.h"
#include "ui/CVMenu.h"
#include "ui/CVUIMenuItemSingleImage.h"
#include "ui/CVUIMenuItemToggeImage.h"
#include "ui/MyUIButton.h"

namespace {

using Corvale::CVMenu;
using Corvale::MyUIButton;
using engine::Point;

constexpr const char* kClickFile = "click.wav";

// Names the items its handlers were given, in order.
class Clicks : public engine::Ref {
 public:
  void item(engine::MenuItem* item) { note(item->getDebugName()); }
  void button(engine::Ref* sender) { note(static_cast<engine::UIWidget*>(sender)->getName()); }
  // The space goes in only when something is already there, so "A" then "B" gives "A B" and a
  // round without any firing compares equal to "".
  void note(const std::string& name) { log += (log.empty() ? "" : " ") + name; }
  std::string log;
};

// The null device, fixed-metric text, and click sound 0 on the recording audio backend.
class MenuItemsTest : public enginetest::WidgetTest {
 protected:
  // The tone has to be on disk before loadSound asks for it, and the recorded calls are cleared
  // last so that a test counts only what its own touches caused.
  void SetUp() override {
    WidgetTest::SetUp();
    s_enableRetinaText = false;
    ASSERT_TRUE(testsupport::writeFileBytes(scratch.file(kClickFile), testsupport::toneWav(20)));
    Corvale::AudioEngine::create()->loadSound(kClickFile, 0);
    audio().clearCalls();
  }
  // Undoes SetUp before the base class tears down its part. The retina flag is a global, so
  // leaving it false would change the text of tests that run later in the same process.
  void TearDown() override {
    Corvale::AudioEngine::destroy();
    engine::AudioPlayer::destroyInstance();
    s_enableRetinaText = true;
    WidgetTest::TearDown();
  }
  engine::NullAudioBackend& audio() { return testsupport::sharedAudioRecord(); }
  // Counts plays of the click file since the last clearCalls; other operations and other files add
  // nothing.
  int clicksPlayed() {
    int n = 0;
    for (const engine::AudioCall& call : audio().calls())
      n += call.operation == "playEffect" && call.file == kClickFile;
    return n;
  }
  // The returned item hangs on no parent yet, so a test that touches it must put it in a menu
  // first. The offset (2, -2) is the shift that the held picture is expected to show.
  CVUIMenuItemSingleImage* item(const char* name, const Point& at, const std::string& text = "") {
    CVUIMenuItemSingleImage* item =
        CVUIMenuItemSingleImage::create(picture("button.png", 60, 40).c_str(), text, &clicks, &Clicks::item,
                                        true, "fzmmt", 20, false, Point(2, -2));
    item->setDebugName(name);
    item->setPosition(at);
    return item;
  }
  // A touch of points: b(egan) m(oved) e(nded) c(ancelled), a frame after each.
  void run(const std::string& script, const std::vector<Point>& points) {
    driver.touchScript(script, points);
  }

  Clicks clicks;
};

TEST_F(MenuItemsTest, TheMenuFiresItemsAsTheFingerLeavesThemAndOnLifting) {
  const Point a(100, 100), b(200, 100), c(300, 100), none(450, 250);
  CVUIMenuItemSingleImage* itemA = item("A", a);
  CVMenu* menu = CVMenu::create(itemA, item("B", b), item("C", c), nullptr);
  scene->addChild(menu);
  struct Case {
    const char* name;
    bool canTouchA;
    const char* script;
    std::vector<Point> points;
    const char* fired;
    int clickSounds;
  };
  // In the drag, moving from a to b fires A, moving on to c fires B, and lifting on c fires C,
  // hence three sounds. Sliding onto empty space fires A once and the lift there adds nothing. A
  // cancelled touch still fires the item it was on.
  const std::vector<Case> cases = {
      {"a tap", true, "be", {a, a}, "A", 1},
      {"a tap without press look", false, "be", {a, a}, "A", 0},
      {"a drag across three", true, "bmme", {a, b, c, c}, "A B C", 3},
      {"slid off everything", true, "bme", {a, none, none}, "A", 1},
      {"a cancelled touch", true, "bc", {a, a}, "A", 1},
      {"missed", true, "be", {none, none}, "", 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    clicks.log.clear();
    audio().clearCalls();
    itemA->setCanTouch(t.canTouchA);
    // Only the first letter of the script runs here, so that the pressed look can be checked while
    // the finger is still down.
    run(std::string(t.script, 1), {t.points[0]});
    // The "missed" case starts on empty space and has no held look to check. With canTouch off,
    // item A still fires but neither moves nor clicks.
    if (t.points[0] == a) {
      const Point held = t.canTouchA ? Point(2, -2) : Point(0, 0);
      EXPECT_EQ(itemA->getNormalImage()->getPosition(), held);
    }
    // Plays the rest of the script with the remaining points: for "bmme" that is "mme" with b, c,
    // c.
    run(std::string(t.script).substr(1), std::vector<Point>(t.points.begin() + 1, t.points.end()));
    EXPECT_EQ(clicks.log, t.fired);
    EXPECT_EQ(clicksPlayed(), t.clickSounds);
    EXPECT_EQ(itemA->getNormalImage()->getPosition(), Point(0, 0));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
  }
}

TEST_F(MenuItemsTest, CaptionsAndSetTextWithoutOne) {
  CVUIMenuItemSingleImage* captioned = item("captioned", Point(100, 100), "Go");
  ASSERT_NE(captioned->getCaption(), nullptr);
  EXPECT_EQ(captioned->getCaption()->getParent(), captioned->getNormalImage());
  // Half of the 60 by 40 picture, so the caption sits in its middle.
  EXPECT_EQ(captioned->getCaption()->getPosition(), Point(30, 20));
  captioned->setText("Stop");
  EXPECT_EQ(captioned->getCaption()->getString(), "Stop");

  CVUIMenuItemSingleImage* bare = item("bare", Point(100, 100));
  EXPECT_EQ(bare->getCaption(), nullptr);
  // Starts capturing only now, so the text found below must come from setText on the item without
  // a caption, which logs it.
  enginetest::LogCapture log;
  bare->setText("Pause");
  EXPECT_TRUE(log.contains("Pause"));
}

TEST_F(MenuItemsTest, AToggleTappedTwiceLooksAsAtFirstAndToggleOffReadsStateZero) {
  int fired = 0;
  struct Counter : engine::Ref {
    int* n;
    void hit(engine::MenuItem*) { ++*n; }
  } counter;
  // The counter writes through a pointer to the local above; both live until the test ends, longer
  // than the last tap.
  counter.n = &fired;
  CVUIMenuItemToggeImage* toggle = CVUIMenuItemToggeImage::create(
      picture("on.png", 60, 40), picture("off.png", 60, 40), &counter, &Counter::hit);
  toggle->setPosition(100, 100);
  scene->addChild(CVMenu::createWithItem(toggle));
  engine::Node* second = toggle->getDisabledImage();
  EXPECT_FALSE(second->isVisible());

  driver.tap(Point(100, 100));
  EXPECT_TRUE(second->isVisible());
  driver.tap(Point(100, 100));
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(second->getPosition(), Point(0, 0));
  EXPECT_EQ(clicksPlayed(), 2);

  // Leaves both pictures visible, unlike a tap, which flips the second one.
  toggle->setToggleOff();
  EXPECT_TRUE(toggle->getNormalImage()->isVisible());
  EXPECT_TRUE(second->isVisible());
  // The press and the lift are run apart because the shift of (2, -2) is there only while the
  // finger is down.
  run("b", {Point(100, 100)});
  EXPECT_EQ(toggle->getState(), 0);
  EXPECT_EQ(second->getPosition(), Point(2, -2));
  run("e", {Point(100, 100)});
}

TEST_F(MenuItemsTest, AButtonWithoutCancelFlagFiresOnALiftOutsideWhateverTheOrderOfWiring) {
  engine::UILayer* layer = engine::UILayer::create();
  scene->addChild(layer);
  const Point inFalse(100, 100), inTrue(300, 100), outside(450, 250);
  auto make = [&](bool haveCancel, const Point& at) {
    MyUIButton* button = MyUIButton::create(haveCancel);
    button->loadTextureNormal(picture("btn.png", 80, 40));
    button->setTouchEnabled(true);
    button->setPosition(at);
    button->setName(haveCancel ? "true" : "false");
    layer->addWidget(button);
    return button;
  };
  // Runs everything twice with the creation order swapped, so a flag or handler that stuck to the
  // first or last button made would show up in one of the rounds.
  for (bool falseFirst : {true, false}) {
    SCOPED_TRACE(falseFirst ? "false created first" : "true created first");
    MyUIButton* first = make(falseFirst ? false : true, falseFirst ? inFalse : inTrue);
    MyUIButton* second = make(falseFirst ? true : false, falseFirst ? inTrue : inFalse);
    // Both wired after both were created.
    first->addReleaseEvent(&clicks, engine::widgetHandler(&Clicks::button));
    second->addReleaseEvent(&clicks, engine::widgetHandler(&Clicks::button));
    MyUIButton* withFalse = falseFirst ? first : second;
    EXPECT_EQ(withFalse->getTitleFontName(), "fzmmt");
    const Point home = withFalse->getRenderNode()->getPosition();

    clicks.log.clear();
    run("b", {inFalse});
    // Held, the picture is shifted by (5, -5) from where it rested before the press.
    EXPECT_EQ(withFalse->getRenderNode()->getPosition(), home + Point(5, -5));
    run("e", {outside});
    // The same lift outside on the button with the flag fires nothing, so "false" stays the only
    // name in the log.
    run("be", {inTrue, outside});
    EXPECT_EQ(clicks.log, "false");

    // A touch the host cancels is no press: nothing fires, the look is back.
    clicks.log.clear();
    run("bc", {inFalse, inFalse});
    run("bc", {inTrue, inTrue});
    run("be", {inTrue, inTrue});
    EXPECT_EQ(clicks.log, "true");
    EXPECT_EQ(withFalse->getRenderNode()->getPosition(), home);

    // Both go before the next round, which puts new buttons on the same two points.
    layer->removeWidget(first);
    layer->removeWidget(second);
  }
}

}  // namespace
