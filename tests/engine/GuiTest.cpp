/*
 * Sends scripted touches to widgets and checks what comes out: events, press hooks, pictures and
 * scroll offsets. A touch goes to the UI layer, which offers it to its widgets; the widget that
 * takes it changes its look and calls its handlers. Listener joins those calls into one string, so
 * a test compares the whole sequence at once. ScrollViewTest builds on GuiTest with a list of
 * button rows, where the view can take a touch away from the row that was pressed. The loading bar
 * is tested without touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UILayer.h"
#include "engine/gui/UILoadingBar.h"
#include "engine/gui/UIPanel.h"
#include "engine/gui/UIScrollView.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/WidgetTestSupport.h"

namespace {

using engine::Point;
using engine::Ref;
using engine::Size;
using engine::UIButton;
using engine::UILayer;
using engine::UIPanel;
using engine::UIScrollView;
using engine::UIWidget;
using engine::widgetHandler;

// Writes its events to a log.
class Listener : public Ref {
 public:
  // Can be called for several widgets. The name is also stored on the widget, because note() reads
  // it back from the sender.
  void listen(UIWidget* w, const std::string& name) {
    names.push_back(name);
    w->setName(name);
    w->addPushDownEvent(this, widgetHandler(&Listener::push));
    w->addMoveEvent(this, widgetHandler(&Listener::move));
    w->addReleaseEvent(this, widgetHandler(&Listener::release));
    w->addCancelEvent(this, widgetHandler(&Listener::cancel));
  }
  void push(Ref* s) { note(s, "push"); }
  void move(Ref* s) { note(s, "move"); }
  void release(Ref* s) { note(s, "release"); }
  // A touch taken away (cancelled, or taken over) is an interruption, not a
  // finger lifted outside.
  void cancel(Ref* s) { note(s, static_cast<UIWidget*>(s)->isCancelInterrupted() ? "interrupt" : "cancel"); }
  // The cast relies on listen() being given widgets only. With one widget the log reads "push
  // release"; from the second on each event carries its name, as in "row4:push row4:interrupt".
  void note(Ref* s, const char* event) {
    std::string who = names.size() > 1 ? static_cast<UIWidget*>(s)->getName() + ":" : "";
    log += (log.empty() ? "" : " ") + who + event;
  }
  std::vector<std::string> names;
  std::string log;
};

// The game's pressed look: its render node moves by (+5, -5) on each press
// hook and back on each normal hook.
class ShiftingButton : public UIButton {
 public:
  static ShiftingButton* create() { return engine::createRef<ShiftingButton>(); }
  std::string hooks;

 protected:
  void onPressStateChangedToPressed() override {
    UIButton::onPressStateChangedToPressed();
    // The shift is relative, so the hooks must strictly alternate: two presses in a row would
    // leave the node at (+10, -10).
    getRenderNode()->setPosition(getRenderNode()->getPosition() + Point(5, -5));
    hooks += "P";
  }
  void onPressStateChangedToNormal() override {
    UIButton::onPressStateChangedToNormal();
    getRenderNode()->setPosition(getRenderNode()->getPosition() + Point(-5, 5));
    hooks += "N";
  }
};

class GuiTest : public enginetest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    layer = UILayer::create();
    scene->addChild(layer);
  }
  // A touch of named points: b(egan) m(oved) e(nded) c(ancelled).
  void run(const std::string& script, const std::vector<Point>& points) {
    driver.touchScript(script, points);
  }
  UILayer* layer = nullptr;
  Listener listener;
};

TEST_F(GuiTest, ButtonEventsAndAlternatingPressHooks) {
  ShiftingButton* button = ShiftingButton::create();
  button->loadTextures(picture("btn.png", 80, 40), picture("btn_on.png", 80, 40), "");
  button->setTouchEnabled(true);
  button->setPosition(Point(200, 150));
  layer->addWidget(button);
  listener.listen(button, "ok");
  EXPECT_EQ(button->getContentSize(), Size(80, 40));
  // The 80 x 40 button is centred on (200, 150) and covers x 160..240 and y 130..170. `edge` is
  // its top right corner, which still counts as inside.
  const Point in(200, 150), edge(240, 170), out(400, 300);
  // Each letter of `script` goes with the point at the same place in `points`.
  struct Case {
    const char* name;
    const char* script;
    std::vector<Point> points;
    const char* events;
    const char* hooks;
  };
  // In "out and back in" the finger leaves at the first move, stays out at the second and returns
  // at the third. That gives P, N, nothing, P, and N on release. Move events come for all three
  // moves, inside or not.
  const std::vector<Case> cases = {
      {"release inside", "be", {in, in}, "push release", "PN"},
      {"release on the edge", "be", {edge, edge}, "push release", "PN"},
      {"release outside", "be", {in, out}, "push cancel", "PN"},
      {"cancelled", "bc", {in, in}, "push interrupt", "PN"},
      {"out and back in",
       "bmmme",
       {in, out, out, in, in},
       "push move move move release",
       "PNP"
       "N"},
      {"moves inside", "bmme", {in, in, edge, in}, "push move move release", "PN"},
      {"missed", "be", {out, out}, "", ""},
  };
  // Taken before any press, so a shift that is not undone shows up in the case that caused it.
  const Point home = button->getRenderNode()->getPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.log.clear();
    button->hooks.clear();
    run(c.script, c.points);
    EXPECT_EQ(listener.log, c.events);
    EXPECT_EQ(button->hooks, c.hooks);
    EXPECT_EQ(button->getRenderNode()->getPosition(), home);
    EXPECT_EQ(button->getBrightStyle(), UIWidget::BrightStyle::Normal);
  }
  // The pressed picture shows while pressed.
  driver.touchBegan(0, in);
  frames(1);
  EXPECT_TRUE(button->getPressedRenderer()->isVisible());
  EXPECT_FALSE(button->getNormalRenderer()->isVisible());
  driver.touchEnded(0, in);
  frames(1);
  EXPECT_TRUE(button->getNormalRenderer()->isVisible());

  // Disabled or touch off: no event, and the touch goes on to later handlers.
  listener.log.clear();
  // Each switch is tried alone, with the other one on, to show that either is enough to keep the
  // button silent.
  button->setEnabled(false);
  driver.tap(in);
  button->setEnabled(true);
  button->setTouchEnabled(false);
  driver.tap(in);
  EXPECT_EQ(listener.log, "");

  // Disabled while held and enabled again: the hooks still alternate.
  button->setTouchEnabled(true);
  button->hooks.clear();
  driver.touchBegan(0, in);
  frames(1);
  // Disabling ends the press, so N is due once, here or later. Going through Disabled a second
  // time must add no hook, and neither may the finger that lifts afterwards; an extra N would
  // leave the node at (-5, +5).
  button->setEnabled(false);
  EXPECT_EQ(button->getBrightStyle(), UIWidget::BrightStyle::Disabled);
  button->setEnabled(true);
  button->setEnabled(false);
  button->setEnabled(true);
  driver.touchEnded(0, in);
  frames(1);
  EXPECT_EQ(button->hooks, "PN");
  EXPECT_EQ(button->getRenderNode()->getPosition(), home);
  EXPECT_TRUE(button->getNormalRenderer()->isVisible());
}

TEST_F(GuiTest, ButtonWithoutPressedPictureKeepsItsNormalOne) {
  UIButton* button = UIButton::create();
  button->loadTextureNormal(picture("plain.png", 50, 50));
  button->setTouchEnabled(true);
  button->setPosition(Point(100, 100));
  layer->addWidget(button);
  driver.touchBegan(0, Point(100, 100));
  frames(1);
  // The style changes even without a pressed picture, but the normal one has to stay visible or
  // the button would vanish while held.
  EXPECT_EQ(button->getBrightStyle(), UIWidget::BrightStyle::Pressed);
  EXPECT_TRUE(button->getNormalRenderer()->isVisible());
  driver.touchEnded(0, Point(100, 100));
  frames(1);
}

// A release handler that takes the button's panel off the screen.
class ClosingPanel : public Ref {
 public:
  // Runs while the button is still sending its event. Removing the panel can drop the last lasting
  // reference to both, so they have to survive until the call returns.
  void close(Ref*) {
    panel->removeFromParent();
    ++calls;
  }
  // Does not keep the panel alive, so it must not be used after the frame that frees it.
  UIPanel* panel = nullptr;
  int calls = 0;
};

TEST_F(GuiTest, AReleaseHandlerMayRemoveItsOwnPanel) {
  ClosingPanel closer;
  closer.panel = UIPanel::create();
  closer.panel->setSize(Size(200, 100));
  UIButton* button = UIButton::create();
  button->loadTextureNormal(picture("close.png", 40, 40));
  button->setTouchEnabled(true);
  button->setPosition(Point(100, 50));
  button->addReleaseEvent(&closer, widgetHandler(&ClosingPanel::close));
  closer.panel->addChild(button);
  layer->addWidget(closer.panel);
  // Weak references do not keep the widgets alive and turn false once they are gone, which shows
  // that nothing still holds them a frame after the tap.
  engine::WeakRef<UIButton> weakButton(button);
  engine::WeakRef<UIPanel> weakPanel(closer.panel);
  driver.tap(Point(100, 50));
  EXPECT_EQ(closer.calls, 1);
  frames(1);
  EXPECT_FALSE(weakButton);
  EXPECT_FALSE(weakPanel);
}

TEST_F(GuiTest, LayerSwallowsOnlyWhatAWidgetTakes) {
  struct Below : engine::Layer {
    int began = 0;
    // Counts the touch and returns true to claim it.
    bool onTouchBegan(engine::Touch*) override { return ++began, true; }
  };
  auto* below = engine::createRef<Below>();
  below->setTouchMode(engine::TouchMode::OneByOne);
  // Priority 1 puts this layer behind the UI layer, so it sees only what that one lets through.
  below->setTouchPriority(1);
  below->setTouchEnabled(true);
  scene->addChild(below);
  UIButton* button = UIButton::create();
  button->loadTextureNormal(picture("b.png", 40, 40));
  button->setTouchEnabled(true);
  button->setPosition(Point(100, 100));
  layer->addWidget(button);
  driver.tap(Point(100, 100));
  EXPECT_EQ(below->began, 0);
  driver.tap(Point(300, 100));
  EXPECT_EQ(below->began, 1);
  // The same point that was swallowed at first now reaches the layer below.
  layer->setTouchEnabled(false);
  driver.tap(Point(100, 100));
  EXPECT_EQ(below->began, 2);
}

// A 200 x 100 view at (100, 50) over a 200 x 300 list of six 50-point rows
// (row 0 at the bottom); it starts with rows 4 and 5 in view.
class ScrollViewTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    view = UIScrollView::create();
    view->setSize(Size(200, 100));
    view->setInnerContainerSize(Size(200, 300));
    view->setPosition(Point(100, 50));
    // Written once; the six rows load it by name.
    picture("row.png", 200, 50);
    for (int i = 0; i < 6; ++i) {
      UIButton* row = UIButton::create();
      row->loadTextureNormal("row.png");
      row->setAnchorPoint(Point(0, 0));
      row->setPosition(Point(0, 50.0f * i));
      row->setTouchEnabled(true);
      // All rows share one listener, so each event in the log carries its row's name.
      listener.listen(row, "row" + std::to_string(i));
      view->addChild(row);
      rows.push_back(row);
    }
    layer->addWidget(view);
  }
  // Runs from -200 at the top of the list (view height 100 minus list height 300) to 0 at the
  // bottom. Row i lies at screen y 50 + offset + 50 * i, so row 4 starts at 50 and row 3 at 0.
  float offset() const { return view->getInnerContainerPosition().y; }
  UIScrollView* view = nullptr;
  std::vector<UIButton*> rows;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndKeepsItsBounds) {
  // A child added to the view ends up in its inner container, which is what makes it scroll.
  EXPECT_EQ(rows[0]->getParent(), view->getInnerContainer());
  EXPECT_EQ(offset(), -200);
  // Positions outside -200..0 are pulled back to the nearer end, so 50 gives 0 and -900 gives
  // -200.
  view->setInnerContainerPosition(Point(0, 50));
  EXPECT_EQ(offset(), 0);
  view->setInnerContainerPosition(Point(0, -900));
  EXPECT_EQ(offset(), -200);
  view->scrollBy(Point(0, 30));
  EXPECT_EQ(offset(), -170);
  view->jumpToBottom();
  EXPECT_EQ(offset(), 0);
  view->jumpToTop();
  EXPECT_EQ(offset(), -200);
  // Never smaller than the view.
  view->setInnerContainerSize(Size(50, 20));
  // Both sides are raised to the size of the view. Nothing is left to scroll then, so 0 is the
  // only offset.
  EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
  EXPECT_EQ(offset(), 0);
  // Sideways: the left edge at the view's left, bounds along x.
  view->setDirection(UIScrollView::Direction::Horizontal);
  view->setInnerContainerSize(Size(500, 100));
  EXPECT_EQ(view->getInnerContainerPosition(), Point(0, 0));
  // The limit is 200 - 500 = -300 along x. The 40 along y has no effect in this direction.
  view->scrollBy(Point(-1000, 40));
  EXPECT_EQ(view->getInnerContainerPosition(), Point(-300, 0));
}

TEST_F(ScrollViewTest, ADragOfElevenPointsCancelsThePressedRowAndMovesTheList) {
  // Row 4 lies at y 50..100 on the screen.
  run("bm", {Point(200, 75), Point(200, 86)});
  EXPECT_EQ(listener.log, "row4:push row4:interrupt");
  EXPECT_EQ(rows[4]->getBrightStyle(), UIWidget::BrightStyle::Normal);
  // The whole distance counts, including the part that decided it was a drag: -200 + 11 = -189.
  EXPECT_EQ(offset(), -189);
  // Still the same finger, as the script above had no "e". Going from 86 to 300 adds 214, and -189
  // + 214 = 25 is cut to 0.
  run("mme", {Point(200, 300), Point(200, 300), Point(200, 300)});
  EXPECT_EQ(offset(), 0) << "clamped at the bottom of the list";
  EXPECT_EQ(listener.log, "row4:push row4:interrupt") << "the lifted finger fires no row";
  // Starts inside the view, which covers y 50..150, and drags 420 down, far past the lower limit
  // of -200.
  run("bme", {Point(200, 120), Point(200, -300), Point(200, -300)});
  EXPECT_EQ(offset(), -200) << "clamped at the top";
}

TEST_F(ScrollViewTest, TenPointsStillPressTheRow) {
  // Ten points do not yet make a drag, eleven do (see the test above). The row keeps the touch and
  // the list stays where it is.
  run("bme", {Point(200, 75), Point(200, 85), Point(200, 85)});
  EXPECT_EQ(listener.log, "row4:push row4:move row4:release");
  EXPECT_EQ(offset(), -200);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewReachNoRow) {
  // Row 3 lies at y 0..50, under the view: clipped away.
  run("be", {Point(200, 25), Point(200, 25)});
  EXPECT_EQ(listener.log, "");
  // Rows taken out and put back still scroll with the list.
  UIButton* row = rows[4];
  // Between its parents nothing else holds the row, so this reference carries it across both
  // removals. It is given back once the view has the row again.
  row->retain();
  row->removeFromParent();
  scene->addChild(row);
  row->removeFromParent();
  view->addChild(row);
  row->release();
  EXPECT_EQ(row->getParent(), view->getInnerContainer());
  // The row kept its position in the list, so the point that hit it before still does.
  run("be", {Point(200, 75), Point(200, 75)});
  EXPECT_EQ(listener.log, "row4:push row4:release");
}

TEST_F(ScrollViewTest, ClipsItsRowsToTheView) {
  // The quad is looked up by debug name, so the name goes on the sprite that draws the row and not
  // on the button.
  rows[5]->getNormalRenderer()->setDebugName("row5");
  frames(1);
  const engine::RecordedQuad* quad = lastFrame().findQuad("row5");
  ASSERT_NE(quad, nullptr);
  ASSERT_TRUE(quad->clip());
  // The clip is the view's rectangle on the screen. Row 5 lies fully inside it at y 100..150 and
  // is clipped all the same.
  EXPECT_EQ(*quad->clip(), engine::Rect(100, 50, 200, 100));
}

TEST_F(GuiTest, LoadingBarCutsItsPicture) {
  auto* bar = engine::UILoadingBar::create();
  bar->loadTexture(picture("bar.png", 100, 10));
  struct Case {
    engine::UILoadingBar::Direction direction;
    float percent;
    engine::Rect rect;
    float x;
  };
  // Left keeps the first 40 of 100 columns. Right keeps columns 60 to 100 and also moves the
  // sprite to x 60, so the remaining part stays in place. 150 counts as 100, and -5 as 0, which
  // leaves an empty rectangle.
  const Case cases[] = {
      {engine::UILoadingBar::Direction::Left, 40, engine::Rect(0, 0, 40, 10), 0},
      {engine::UILoadingBar::Direction::Right, 40, engine::Rect(60, 0, 40, 10), 60},
      {engine::UILoadingBar::Direction::Left, 150, engine::Rect(0, 0, 100, 10), 0},
      {engine::UILoadingBar::Direction::Right, -5, engine::Rect(100, 0, 0, 10), 100},
  };
  for (const Case& c : cases) {
    bar->setDirection(c.direction);
    bar->setPercent(c.percent);
    EXPECT_EQ(bar->getBarRenderer()->getTextureRect(), c.rect) << c.percent;
    EXPECT_EQ(bar->getBarRenderer()->getPositionX(), c.x);
    // The widget keeps the size of the full picture whatever the percentage.
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
  }
  // The last case passed -5, so the stored value is limited too and not just the picture.
  EXPECT_EQ(bar->getPercent(), 0);
}

}  // namespace
