/*
 * Drives a ScrollLayer through a simulated screen and checks where its board ends up and what it
 * tells its delegate. A touch goes into the FrameDriver, a frame carries it to the layer, the
 * layer moves its board, and RecordingListener turns the delegate calls into short strings that
 * are compared as a whole list, so order and duplicates count. Some tests bypass the touches and
 * call the layer directly to pin down its arithmetic. The cases run from edge limits and
 * spring-back through cancels and several fingers to split screen, where two boards share one
 * screen, and to an open panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/play/ScrollLayer.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "ui/ModuleUI.h"
#include "ui/StateEnableModuleUI.h"
#include "ui/TouchScrollDelegate.h"

namespace {

using Corvale::ScrollLayer;
using engine::Point;
using engine::Size;

constexpr float kW = 480;  // view width
constexpr float kH = 320;
// At rest the layer's x runs from 0, the board's left end, down to kW - kC = 480 - 3360 = -2880,
// its right end.
constexpr float kC = 3360;  // board width: seven views

// Every report as "d x y", "m x y", "u x y" or "c x y", in order; a shared
// log, when given, gets them too, so the order among handlers shows.
class RecordingListener : public Corvale::TouchScrollDelegate {
 public:
  explicit RecordingListener(std::vector<std::string>* shared = nullptr) : m_shared(shared) {}
  void onScrollTouchDown(int x, int y) override { add('d', x, y); }
  void onScrollTouchUp(int x, int y) override { add('u', x, y); }
  void onScrollTouchMove(int x, int y) override { add('m', x, y); }
  float getMoveDelaySpeed() override { return 1.0f; }
  void onScrollTouchCancel(int x, int y) override { add('c', x, y); }

  std::vector<std::string> reports;

 private:
  // The position arrives as whole numbers, so a finger at 100.7 reads "100". The shared log gets
  // just the word "scroller" for each report, without kind or position, because it serves to
  // compare turns with other handlers.
  void add(char kind, int x, int y) {
    reports.push_back(std::string(1, kind) + " " + std::to_string(x) + " " + std::to_string(y));
    if (m_shared != nullptr) m_shared->push_back("scroller");
  }
  // Borrowed and possibly null; a log that is given has to outlive the listener.
  std::vector<std::string>* m_shared;
};

using Reports = std::vector<std::string>;

class ScrollLayerTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    scene = driver.start();
  }

  // The layer keeps reporting to the listener passed here, so the listener must live as long as
  // touches can reach the layer. The returned pointer is for use while the scene holds the layer;
  // a test that detaches it and goes on using it takes its own reference first.
  ScrollLayer* addScroller(RecordingListener& to, float contentWidth = kC) {
    ScrollLayer* scroller = ScrollLayer::create();
    scroller->setContentSize(Size(contentWidth, kH));
    scroller->setViewSize(Size(kW, kH));
    scroller->setDelegate(&to);
    scene->addChild(scroller);
    return scroller;
  }
  // A finger's event and the frame that delivers it.
  void down(int id, Point p) { step(&enginetest::FrameDriver::touchBegan, id, p); }
  void move(int id, Point p) { step(&enginetest::FrameDriver::touchMoved, id, p); }
  void up(int id, Point p) { step(&enginetest::FrameDriver::touchEnded, id, p); }
  // The member pointer picks which touch phase is sent. Tests that need two fingers in the same
  // frame, or a cancel, call the driver directly instead, since this runs a frame after every
  // event.
  void step(void (enginetest::FrameDriver::*phase)(int, const Point&), int id, Point p) {
    (driver.*phase)(id, p);
    driver.frames(1);
  }

  // Both sizes are equal, so without split screen a touch at (100, 50) is expected as 100 50 in
  // the reports.
  enginetest::FrameDriver driver{Size(kW, kH), Size(kW, kH)};
  engine::Scene* scene = nullptr;
  RecordingListener listener;
};

TEST_F(ScrollLayerTest, DragStepsKeepToTheEdges) {
  struct Case {
    float contentWidth, start, step;
    std::vector<float> positions;  // after each step
  } cases[] = {
      // Past the left edge every step is halved, up to half a view.
      {kC, 0, 100, {50, 100, 150, 200, 240, 240}},
      // On the right the steps are whole down to W - C - W / 2.
      {kC, kW - kC, -100, {-2980, -3080, -3120, -3120}},
      // A board one view wide overshoots half a view on either side.
      {kW, 0, 100, {50, 100, 150, 200, 240, 240}},
      {kW, 0, -100, {-100, -200, -240, -240}},
  };
  for (const Case& c : cases) {
    ScrollLayer* scroller = addScroller(listener, c.contentWidth);
    scroller->setPosition(c.start, 37);
    for (float expected : c.positions) {
      // The point is a step added to the present position, not a target: from 0, a step of 100
      // lands on 50 and the next on 100. The y of 37 set above is expected to be back at 0 after
      // the first step.
      scroller->setContentOffset(Point(c.step, 0), false);
      EXPECT_EQ(scroller->getContentOffset(), Point(expected, 0)) << c.contentWidth << " from " << c.start;
    }
    scroller->removeFromParent();
  }
}

// The home position is the nearest end of the resting range: 240 goes to 0 and -3120 to 480 - 3360
// = -2880. A board one view wide has 0 as its single resting place, and -1000 lies inside the
// range, so there nothing moves.
TEST_F(ScrollLayerTest, LiftingTheFingerSpringsBackInAFifteenthOfASecond) {
  struct Case {
    float contentWidth, start, home;
  } cases[] = {{kC, 240, 0}, {kC, -3120, kW - kC}, {kW, -240, 0}, {kC, -1000, -1000}};
  for (const Case& c : cases) {
    ScrollLayer* scroller = addScroller(listener, c.contentWidth);
    scroller->setPosition(c.start, 0);
    driver.tap(Point(200, 100));
    // Looking midway proves that the layer travels home instead of jumping; a board already at
    // home has no midway to look at.
    if (c.start != c.home) {
      driver.frames(4);
      const float x = scroller->getContentOffset().x;
      EXPECT_TRUE(x != c.start && x != c.home) << "still on its way after 4 frames: " << x;
    }
    driver.frames(6);
    EXPECT_EQ(scroller->getContentOffset(), Point(c.home, 0)) << c.start;
    // A layer left on the scene would receive the next case's tap as well.
    scroller->removeFromParent();
  }
}

TEST_F(ScrollLayerTest, WithADragSwitchOffDownAndUpAreReportedAndMovesAreNot) {
  engine::TouchDispatcher* touches = driver.director()->getTouchDispatcher();
  for (bool canMove : {false, true}) {
    RecordingListener heard;
    ScrollLayer* scroller = addScroller(heard);
    EXPECT_TRUE(touches->isRegistered(scroller));
    scroller->setPosition(-1000, 0);
    // Each pass turns off exactly one of the two switches and leaves the other on, which shows
    // that either one alone is enough to stop the drag.
    scroller->setCanMove(canMove);
    scroller->setTouchEnabled(!canMove);
    EXPECT_TRUE(touches->isRegistered(scroller)) << "the switch leaves the registration";
    driver.drag({Point(100, 50), Point(150, 60), Point(200, 70)});
    EXPECT_EQ(heard.reports, (Reports{"d 100 50", "u 200 70"}));
    EXPECT_EQ(scroller->getContentOffset().x, -1000);
    EXPECT_FALSE(scroller->isTouching());
    scroller->removeFromParent();
    // Leaving the scene, unlike the switches, does end the registration.
    EXPECT_FALSE(touches->isRegistered(scroller));
  }
}

TEST_F(ScrollLayerTest, ReportsTheFingersOwnPositionsAndScalesTheBoardsMove) {
  record().scrollSpeedK = 1.5f;
  ScrollLayer* scroller = addScroller(listener);
  scroller->setPosition(-1000, 0);
  down(0, Point(100.7f, 50.9f));
  EXPECT_TRUE(scroller->isTouching());
  move(0, Point(120.7f, 80));
  // The finger moved 20 to the right, and 20 * 1.5 = 30 takes the board from -1000 to -970. The
  // reports below still give the finger's 120, not the scaled distance.
  EXPECT_EQ(scroller->getContentOffset(), Point(-970, 0));
  up(0, Point(120.7f, 80));
  // A move is reported with y 0 even though the finger was at 80; down and up carry the real y.
  EXPECT_EQ(listener.reports, (Reports{"d 100 50", "m 120 0", "u 120 80"}));
  EXPECT_FALSE(scroller->isTouching());
}

TEST_F(ScrollLayerTest, ACancelledTouchIsReportedOnceAndSpringsBack) {
  ScrollLayer* scroller = addScroller(listener);
  down(0, Point(200, 100));
  move(0, Point(260, 100));
  // The drag of 60 starts at the left edge, so it is halved to 30. That leaves the board out of
  // range, and the cancel has something to spring back from.
  EXPECT_EQ(scroller->getContentOffset(), Point(30, 0));
  driver.touchCancelled(0, Point(260, 100));
  driver.frames(11);
  EXPECT_EQ(listener.reports, (Reports{"d 200 100", "m 260 0", "c 260 100"}));
  EXPECT_FALSE(scroller->isTouching());
  EXPECT_EQ(scroller->getContentOffset(), Point(0, 0));

  // The runner's way to the background cancels every touch at once.
  listener.reports.clear();
  down(1, Point(50, 60));
  driver.input().cancelAllTouches();
  EXPECT_EQ(listener.reports, (Reports{"d 50 60", "c 50 60"}));

  // Taken off the scene under a finger, whose end then never comes: not
  // touching, and back on the scene the next finger is followed.
  listener.reports.clear();
  down(2, Point(70, 60));
  // The extra reference keeps the layer alive while it has no parent. It is given back once the
  // scene holds the layer again.
  scroller->retain();
  scroller->removeFromParent();
  EXPECT_FALSE(scroller->isTouching());
  scene->addChild(scroller);
  scroller->release();
  // This end belongs to a touch the layer dropped on leaving the scene, so it adds no report and
  // does not disturb finger 3.
  up(2, Point(70, 60));
  down(3, Point(90, 60));
  EXPECT_TRUE(scroller->isTouching());
  EXPECT_EQ(listener.reports, (Reports{"d 70 60", "d 90 60"}));
}

TEST_F(ScrollLayerTest, FollowsOneFingerAtATime) {
  ScrollLayer* scroller = addScroller(listener);
  scroller->setPosition(-1000, 0);
  down(0, Point(100, 100));
  down(1, Point(300, 100));
  // Finger 1 went down while finger 0 was being followed, so it stays ignored until it lifts, even
  // once finger 0 is gone. Only a new touch is taken up, as the drag further down shows.
  move(1, Point(350, 100));
  EXPECT_EQ(scroller->getContentOffset().x, -1000) << "the second finger does not drag";
  up(0, Point(100, 100));
  move(1, Point(400, 100));
  up(1, Point(400, 100));
  EXPECT_EQ(scroller->getContentOffset().x, -1000) << "nor after the first has lifted";
  EXPECT_EQ(listener.reports, (Reports{"d 100 100", "u 100 100"}));

  listener.reports.clear();
  driver.drag({Point(200, 50), Point(250, 50)}, 2);
  EXPECT_EQ(listener.reports, (Reports{"d 200 50", "m 250 0", "u 250 50"}));
  EXPECT_EQ(scroller->getContentOffset().x, -950);
}

TEST_F(ScrollLayerTest, SplitScreenHalvesAndTheBoardsFrame) {
  // One half is 320 * 2 / 3 = 213.3 wide, so x 213 belongs to side 0 and 214 is thrown. For side 0
  // the board's x is 480 - y / k and its y is x / k: (100, 200) becomes (480 - 300, 150) = (180,
  // 150). For side 1, x is y / k and y is (480 - x) / k: (300, 60) becomes (90, 270).
  const float k = 2.0f / 3;  // the two-player scene's scale on a phone
  struct Case {
    bool on;
    int side;
    Point screen;
    bool thrown;
    Point board;
  } cases[] = {
      {false, 0, Point(500, 500), false, Point(500, 500)},
      // Side 0: the left H * k of the screen, turned by 90 degrees.
      {true, 0, Point(100, 200), false, Point(180, 150)},
      {true, 0, Point(0, 0), false, Point(480, 0)},
      {true, 0, Point(213, 320), false, Point(0, 319.5f)},
      {true, 0, Point(214, 100), true, Point()},
      // Side 1: the right H * k, from the owner's x (480) leftwards.
      {true, 1, Point(300, 60), false, Point(90, 270)},
      {true, 1, Point(480, 320), false, Point(480, 0)},
      {true, 1, Point(266, 100), true, Point()},
      {true, 1, Point(481, 100), true, Point()},
  };
  ScrollLayer* scroller = addScroller(listener);
  for (const Case& c : cases) {
    scroller->setDoubleClick(c.on, c.side, k, 480);
    EXPECT_EQ(scroller->throwPoint(c.screen), c.thrown) << c.side << ": " << c.screen.x << ", " << c.screen.y;
    if (c.thrown) continue;
    const Point board = scroller->PointToDoubleClickPoint(c.screen);
    EXPECT_NEAR(board.x, c.board.x, 1e-3) << c.screen.x << ", " << c.screen.y;
    EXPECT_NEAR(board.y, c.board.y, 1e-3) << c.screen.x << ", " << c.screen.y;
  }
  // Split-screen drag: the test against the edge uses the step over the
  // scale, the bound is a quarter view times the scale.
  scroller->setDoubleClick(true, 0, 0.5f, 0);
  scroller->setPosition(0, 0);
  // The bound is 480 / 4 * 0.5 = 60. The first step is halved to 50, the second would reach 100
  // and stops at 60, and the third changes nothing.
  for (float expected : {50.0f, 60.0f, 60.0f}) {
    scroller->setContentOffset(Point(100, 0), false);
    EXPECT_EQ(scroller->getContentOffset().x, expected);
  }
  scroller->setPosition(-1000, 0);
  scroller->setContentOffset(Point(-100, 0), false);
  EXPECT_EQ(scroller->getContentOffset().x, -1100);
}

TEST_F(ScrollLayerTest, TwoPlayersDragTheirOwnBoardsAtOnce) {
  RecordingListener left, right;
  ScrollLayer* a = addScroller(left);
  ScrollLayer* b = addScroller(right);
  // Scale 0.5: side 0 keeps x 0 to 160, side 1 x 320 to 480 (y 0 to 240).
  a->setDoubleClick(true, 0, 0.5f, 0);
  b->setDoubleClick(true, 1, 0.5f, kW);
  // Both fingers go down before a single frame runs, so the two layers have to follow their own
  // touches side by side.
  driver.touchBegan(0, Point(50, 100));
  driver.touchBegan(1, Point(400, 100));
  driver.frames(1);
  driver.touchMoved(0, Point(50, 90));
  driver.touchMoved(1, Point(400, 80));
  driver.frames(1);
  EXPECT_EQ(a->getContentOffset().x, 10) << "+20 on the board, halved past the left edge";
  EXPECT_EQ(b->getContentOffset().x, -40);
  driver.touchEnded(0, Point(50, 90));
  driver.touchEnded(1, Point(400, 80));
  driver.frames(1);
  // Side 0 turns (50, 100) into 480 - 100 / 0.5 = 280 and 50 / 0.5 = 100. Moving y to 90 gives
  // 300, the +20 checked above.
  EXPECT_EQ(left.reports, (Reports{"d 280 100", "m 300 0", "u 300 100"}));
  // Side 1 turns (400, 100) into 100 / 0.5 = 200 and (480 - 400) / 0.5 = 160. Moving y to 80 gives
  // 160, a whole step of -40, as this direction leads into the board.
  EXPECT_EQ(right.reports, (Reports{"d 200 160", "m 160 0", "u 160 160"}));

  // The other half's touch is claimed, and ignored.
  engine::Touch other(5, Point(400, 100));
  EXPECT_TRUE(a->onTouchBegan(&other));
  a->onTouchEnded(&other);
  EXPECT_EQ(left.reports.size(), 3u);
}

TEST_F(ScrollLayerTest, AFingerLiftedInTheOtherHalfEndsAsACancel) {
  ScrollLayer* scroller = addScroller(listener);
  scroller->setDoubleClick(true, 0, 0.5f, 0);
  down(0, Point(50, 100));
  move(0, Point(300, 100));
  up(0, Point(300, 100));
  // The point (300, 100) lies outside side 0's 160, so the move there is not reported and the
  // cancel carries the last position that was inside, not the one where the finger lifted.
  EXPECT_EQ(listener.reports, (Reports{"d 280 100", "c 280 100"}));
  EXPECT_FALSE(scroller->isTouching());
  down(1, Point(60, 100));
  EXPECT_EQ(listener.reports.back(), "d 280 120") << "the next finger is followed";
}

// Both switches are left empty, so opening a panel turns no layer's touch off through its host,
// and the tap can reach the scroller.
class PanelHost : public Corvale::StateEnableModuleUI {
 public:
  static PanelHost* create() { return engine::createRef<PanelHost>(); }
  void enableLayerTouch() override {}
  void disableLayerTouch() override {}
};

// It claims the touch by returning true, which makes the test stricter: the scroller must hear of
// the tap all the same. Only the start of a touch is logged.
class LoggingPanel : public Corvale::ModuleUI {
 public:
  explicit LoggingPanel(std::vector<std::string>* log) : m_log(log) { init(); }
  void enableUItouch(bool) override {}
  bool onTouchBegan(engine::Touch*) override {
    m_log->push_back("panel");
    return true;
  }

 private:
  std::vector<std::string>* m_log;
};

TEST_F(ScrollLayerTest, WithAPanelOpenThePanelSeesTheTouchFirstAndItIsStillReported) {
  setScreenProfileByFrame();
  {
    enginetest::LogCapture quiet(engine::LogLevel::Warning);  // the overlay's picture is not here
    Corvale::ModuleUI::create();
  }
  PanelHost* host = PanelHost::create();
  scene->addChild(host);
  Corvale::ModuleUI::setParentLayer(host);
  std::vector<std::string> order;
  RecordingListener heard(&order);
  addScroller(heard);
  Corvale::ModuleUI::addModuleUI(new LoggingPanel(&order), true);
  driver.frames(12);

  driver.tap(Point(100, 100));
  // One "panel" for the start of the tap, then two "scroller" entries for its down and its up.
  EXPECT_EQ(order, (std::vector<std::string>{"panel", "scroller", "scroller"}));
  EXPECT_EQ(heard.reports, (Reports{"d 100 100", "u 100 100"}));
  Corvale::ModuleUI::destroy();
}

}  // namespace
