/*
 * Checks how menus turn touches into item states and handler calls, and how sprite items choose
 * the picture they show. Recording items write each selection, deselection and firing into one
 * string owned by the fixture, so a whole touch sequence is compared as one line of text. Most
 * touches go through the driver and the dispatcher; one test calls the menu directly to reach
 * states the dispatcher would not produce. The fixture holds two menus, one of them in a turned
 * layer, to tell a true hit test from one that ignores the parent's rotation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/WidgetTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::Point;
using engine::Ref;
using engine::Size;

// An item that writes "+X" when selected, "-X" when unselected and "X" when
// its handler fires.
class RecordingItem : public MenuItem {
 public:
  static RecordingItem* create(const char* name, std::string* log) {
    auto* item = engine::createRef<RecordingItem>();
    item->m_name = name;
    item->m_log = log;
    // The item is its own target, so its firing lands in the same log as its state changes.
    item->setTarget(item, &RecordingItem::fired);
    return item;
  }
  void selected() override {
    // The base runs first, so the item really changes state and isSelected stays meaningful in the
    // tests.
    MenuItem::selected();
    note("+" + m_name);
  }
  void unselected() override {
    MenuItem::unselected();
    note("-" + m_name);
  }

 private:
  void fired(Ref*) { note(m_name); }
  // Entries are parted by one space with none in front, which allows a direct comparison with
  // strings such as "+A -A A".
  void note(const std::string& s) { *m_log += (m_log->empty() ? "" : " ") + s; }
  std::string m_name;
  std::string* m_log = nullptr;
};

// The point is a name and not a pair of numbers, because B's place on screen follows from the
// fixture's nodes and is worked out when the step runs.
struct Step {
  char phase;  // b(egan) m(oved) e(nded) c(ancelled)
  int finger;
  const char* where;  // a named point
};

struct MenuCase {
  const char* name;
  std::vector<Step> steps;
  const char* expected;
  const char* setup = "";  // "disableA", "hideMenuA", "hideLayer"
};

// Item A (60 x 30) at (100, 100) in a menu at the origin; item B the same in a
// menu inside a layer at (300, 300) turned by 90 degrees.
class MenuTest : public enginetest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    a = RecordingItem::create("A", &log);
    b = RecordingItem::create("B", &log);
    for (MenuItem* item : {a, b}) item->setContentSize(Size(60, 30));
    a->setPosition(Point(100, 100));
    // Centred here, B covers 40 to 100 by 40 to 70 in its menu's space. That is well away from the
    // layer's origin, so turning the layer by 90 degrees moves B to a place that does not overlap
    // the unturned rectangle.
    b->setPosition(Point(70, 55));
    menuA = Menu::create(a, nullptr);
    menuB = Menu::createWithItem(b);
    turned = engine::Layer::create();
    turned->setPosition(Point(300, 300));
    turned->setRotation(90);
    turned->addChild(menuB);
    scene->addChild(menuA);
    scene->addChild(turned);
  }
  Point at(const std::string& where) const {
    if (where == "A") return Point(100, 100);
    if (where == "Aedge") return Point(130, 115);  // the top-right corner
    // (30, 15) is the centre of the 60 x 30 item in its own space; the conversion carries it
    // through the layer's turn and position.
    if (where == "B") return b->convertToWorldSpace(Point(30, 15));
    // One unit inside two edges of the item, so a hit test that is slightly off or has width and
    // height swapped would miss it.
    if (where == "Bcorner") return b->convertToWorldSpace(Point(1, 29));
    // Inside B's rectangle in the menu's space, were the layer not turned.
    if (where == "Bflat") return Point(300 + 95, 300 + 45);
    // Taken for "none" and for every name not listed above.
    return Point(10, 300);  // no item
  }
  void run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      Point p = at(s.where);
      switch (s.phase) {
        case 'b': driver.touchBegan(s.finger, p); break;
        case 'm': driver.touchMoved(s.finger, p); break;
        case 'e': driver.touchEnded(s.finger, p); break;
        default: driver.touchCancelled(s.finger, p); break;
      }
      // Each event gets a frame of its own, so no two steps of a sequence fall into the same one.
      frames(1);
    }
  }

  std::string log;
  RecordingItem* a = nullptr;
  RecordingItem* b = nullptr;
  Menu* menuA = nullptr;
  Menu* menuB = nullptr;
  engine::Layer* turned = nullptr;
};

TEST_F(MenuTest, TouchSequencesGiveHandlerCallsAndItemStates) {
  // Lifting the finger on the item deselects it before the handler fires, hence "+A -A A". Sliding
  // off deselects without firing, and sliding back selects again. In the last case finger 0 is
  // being tracked, so finger 1 adds nothing to the log.
  const std::vector<MenuCase> cases = {
      {"tap", {{'b', 0, "A"}, {'e', 0, "A"}}, "+A -A A"},
      {"tap on the edge", {{'b', 0, "Aedge"}, {'e', 0, "Aedge"}}, "+A -A A"},
      {"tap in the turned layer", {{'b', 0, "B"}, {'e', 0, "B"}}, "+B -B B"},
      {"turned corner", {{'b', 0, "Bcorner"}, {'e', 0, "Bcorner"}}, "+B -B B"},
      {"unturned rectangle misses", {{'b', 0, "Bflat"}, {'e', 0, "Bflat"}}, ""},
      {"slide off", {{'b', 0, "A"}, {'m', 0, "none"}, {'e', 0, "none"}}, "+A -A"},
      {"slide off and back",
       {{'b', 0, "A"}, {'m', 0, "none"}, {'m', 0, "A"}, {'e', 0, "A"}},
       "+A -A +A -A A"},
      {"cancelled", {{'b', 0, "A"}, {'c', 0, "A"}}, "+A -A"},
      {"disabled item", {{'b', 0, "A"}, {'e', 0, "A"}}, "", "disableA"},
      {"invisible menu", {{'b', 0, "A"}, {'e', 0, "A"}}, "", "hideMenuA"},
      {"invisible ancestor", {{'b', 0, "B"}, {'e', 0, "B"}}, "", "hideLayer"},
      {"second finger while tracking",
       {{'b', 0, "A"}, {'b', 1, "A"}, {'e', 1, "A"}, {'e', 0, "A"}},
       "+A -A A"},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    std::string setup = c.setup;
    // Every case sets all three states, so whatever the case before switched off is on again.
    a->setEnabled(setup != "disableA");
    menuA->setVisible(setup != "hideMenuA");
    turned->setVisible(setup != "hideLayer");
    run(c.steps);
    EXPECT_EQ(log, c.expected);
    // The menus are reused from case to case; an item left selected or a menu left tracking would
    // spoil the next sequence.
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menuA->getState(), Menu::State::Waiting);
    EXPECT_EQ(menuB->getState(), Menu::State::Waiting);
  }
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedAtMinus128) {
  // A layer at -127 that would take every touch hears none the menu claims.
  struct Below : engine::Layer {
    int began = 0;
    bool onTouchBegan(engine::Touch*) override { return ++began, true; }
  };
  auto* below = engine::createRef<Below>();
  below->setTouchMode(engine::TouchMode::OneByOne);
  // Lower priorities are served first, so at -128 + 1 = -127 this layer comes directly after the
  // menus.
  below->setTouchPriority(Menu::kTouchPriority + 1);
  below->setTouchEnabled(true);
  scene->addChild(below);
  driver.tap(at("A"));
  EXPECT_EQ(below->began, 0);
  driver.tap(at("none"));
  // No item lies under this point, so the menus let the touch pass and the layer hears it.
  EXPECT_EQ(below->began, 1);
  EXPECT_EQ(log, "+A -A A");
}

TEST_F(MenuTest, OutOfStateCallsPrintTheCheckLineAndAreHandled) {
  enginetest::LogCapture capture;
  // This touch never began, so the menu is still waiting when the three calls arrive.
  engine::Touch touch(7, at("A"));
  menuA->onTouchMoved(&touch);
  menuA->onTouchEnded(&touch);
  menuA->onTouchCancelled(&touch);
  EXPECT_EQ(capture.count("Menu::onTouchMoved: invalid state"), 1u);
  EXPECT_EQ(capture.count("Menu::onTouchEnded: invalid state"), 1u);
  EXPECT_EQ(capture.count("Menu::onTouchCancelled: invalid state"), 1u);
  // Moved selected the item under the finger; ended fired it; nothing broke.
  EXPECT_EQ(log, "+A -A A");
  EXPECT_EQ(menuA->getState(), Menu::State::Waiting);
  // An ordinary tap must still work afterwards, which shows that the out-of-state calls left
  // nothing behind.
  driver.tap(at("A"));
  EXPECT_EQ(log, "+A -A A +A -A A");
}

// The handler takes the menu off the screen: both live through the call.
class RemovingTarget : public Ref {
 public:
  void remove(Ref* sender) {
    // The sender is the item and its parent is the menu, so this removes the menu while it is
    // still handling the end of the touch.
    static_cast<MenuItem*>(sender)->getParent()->removeFromParent();
    ++calls;
  }
  int calls = 0;
};

TEST_F(MenuTest, AHandlerMayRemoveItsMenu) {
  RemovingTarget target;
  a->setTarget(&target, &RemovingTarget::remove);
  // Watches the menu without keeping it alive, as a strong reference here would hide a leak.
  engine::WeakRef<Menu> weak(menuA);
  driver.tap(at("A"));
  EXPECT_EQ(target.calls, 1);
  frames(1);
  // Once the frame is over nothing may hold the menu any more; a reference kept for the length of
  // the call must have been let go.
  EXPECT_FALSE(weak);
}

TEST_F(MenuTest, SpriteItemImages) {
  auto sprite = [this](const char* name, int w, int h) {
    return engine::Sprite::create(picture(std::string(name) + ".png", w, h));
  };
  engine::Sprite* normal = sprite("normal", 40, 20);
  engine::Sprite* selected = sprite("selected", 40, 20);
  engine::Sprite* disabled = sprite("disabled", 40, 20);
  auto* item = engine::MenuItemSprite::create(normal, selected, disabled);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), Size(40, 20));
  // The item sets its images' anchors to the bottom-left corner, so that they fill its own
  // rectangle from (0, 0).
  EXPECT_EQ(normal->getAnchorPoint(), Point(0, 0));
  // Lists the visible images in a fixed order: N for normal, S for selected, D for disabled. "SD"
  // means that the last two are shown together.
  auto looks = [&] {
    return std::string(normal->isVisible() ? "N" : "") + (selected->isVisible() ? "S" : "") +
           (disabled->isVisible() ? "D" : "");
  };
  EXPECT_EQ(looks(), "N");
  item->selected();
  EXPECT_EQ(looks(), "S");
  item->unselected();
  EXPECT_EQ(looks(), "N");
  item->setEnabled(false);
  EXPECT_EQ(looks(), "D");
  item->setEnabled(true);
  EXPECT_EQ(looks(), "N");

  // An overlay shown by hand (the toggle's second picture) stays through selection.
  disabled->setVisible(true);
  // Selecting swaps the normal and the selected image and leaves the disabled one as it is; that
  // is why D stays in both results.
  item->selected();
  EXPECT_EQ(looks(), "SD");
  item->unselected();
  EXPECT_EQ(looks(), "ND");

  // The colour goes to all three images, including the one hidden at this moment, so a later
  // change of state shows no untinted picture.
  item->setColor(engine::Color3B(120, 120, 120));
  for (engine::Node* image : {normal, selected, disabled})
    EXPECT_EQ(image->getColor(), engine::Color3B(120, 120, 120));

  // Without a selected image the normal one stays while selected.
  auto* plain = engine::MenuItemSprite::createWithFiles(picture("plain.png", 30, 30));
  ASSERT_NE(plain, nullptr);
  plain->selected();
  EXPECT_TRUE(plain->getNormalImage()->isVisible());
  EXPECT_EQ(plain->getContentSize(), Size(30, 30));
  // A picture-less item (the captioned item made from no file) is empty.
  auto* empty = engine::MenuItemSprite::create(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getContentSize(), Size(0, 0));
  // With no images at all there is nothing to compare; the check is that both calls get through
  // without one.
  empty->selected();
  empty->setEnabled(false);
}

}  // namespace
