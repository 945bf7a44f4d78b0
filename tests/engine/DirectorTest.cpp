/*
 * Runs the director frame by frame and reads most results from s_steps, a log shared by the fake
 * input, nodes, scenes and autoreleased objects, which write to it as they run. Comparing the
 * whole log checks the order of steps and also that nothing extra ran. The log outlives each test,
 * so SetUp clears it. Other tests look at the delta time, the fit of the design area into the
 * frame, and work handed over from other threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/FrameSeams.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestActions.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;

std::vector<std::string> s_steps;

// The two hooks log different words, so a test can tell whether a frame delivered its queued input
// or threw it away.
struct FakeInput : engine::InputStep {
  void dispatchQueuedInput() override { s_steps.push_back("input"); }
  void dropQueuedInput() override { s_steps.push_back("drop"); }
};

// Makes the autorelease drain visible: the destructor logs when the last reference goes.
class Dying : public engine::Ref {
 public:
  ~Dying() override { s_steps.push_back("drain"); }
};

class RecordingAction : public enginetest::Nudge {
 public:
  static RecordingAction* create() { return engine::createRef<RecordingAction>(1.0f, 0.0f); }
  void update(float) override { s_steps.push_back("action"); }
};

class Probe : public Node {
 public:
  static Probe* create(const char* name) { return enginetest::named<Probe>(name); }
  void update(float dt) override {
    s_steps.push_back("update");
    lastDt = dt;
  }
  // Leaves a new object with the autorelease pool as its only holder, so "drain" appears in the
  // log when the pool is emptied.
  void timer(float) {
    s_steps.push_back("timer");
    engine::Ref* dying = new Dying();
    dying->autorelease();
  }
  void draw() override { s_steps.push_back("draw " + getDebugName()); }
  // Starts at -1, which no frame passes on because negative deltas become 0, so a probe that was
  // never updated stands out.
  float lastDt = -1;
};

// A scene that reports its entry, exit and end.
class NamedScene : public Scene {
 public:
  static NamedScene* create(const char* name) {
    NamedScene* s = engine::createRef<NamedScene>();
    s->setDebugName(name);
    s->addChild(Probe::create(name));
    return s;
  }
  // Shows when the last reference to the scene goes, relative to the next scene's entry.
  ~NamedScene() override { s_steps.push_back(getDebugName() + " released"); }
  void onEnter() override {
    Scene::onEnter();
    s_steps.push_back(getDebugName() + " enter");
  }
  void onExit() override {
    s_steps.push_back(getDebugName() + " exit");
    Scene::onExit();
  }
};

class DirectorTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_steps.clear();
    director()->setInputStep(&input);
  }
  // Puts one node on all three per-frame paths: update, a timer and an action. The timer has no
  // interval and fires in each frame.
  Probe* probeWithEverything() {
    Probe* p = Probe::create("p");
    scene->addChild(p);
    p->scheduleUpdate();
    p->schedule(&Probe::timer);
    p->runAction(RecordingAction::create());
    return p;
  }
  FakeInput input;
};

TEST_F(DirectorTest, FrameStepsRunInOrder) {
  probeWithEverything();
  director()->postToGameThread([] { s_steps.push_back("posted"); });
  frames(1);
  EXPECT_EQ(s_steps,
            (std::vector<std::string>{"posted", "input", "update", "timer", "action", "draw p", "drain"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsOnlySwitchPostsAndDrain) {
  Probe* p = probeWithEverything();
  director()->stopAnimation();
  director()->postToGameThread([] { s_steps.push_back("posted"); });
  frames(2);
  // The post runs once, in the first frame, while input is dropped in both. No "drain" shows up
  // because the timer that creates the dying object did not run.
  EXPECT_EQ(s_steps, (std::vector<std::string>{"posted", "drop", "drop"}));
  director()->startAnimation();
  frames(1);
  // A delta of 0 keeps the time spent stopped from reaching the nodes as one big step.
  EXPECT_EQ(p->lastDt, 0.0f);  // the first frame after a start
  frames(1);
  EXPECT_FLOAT_EQ(p->lastDt, 1.0f / 60);
}

TEST_F(DirectorTest, DeltaIsClampedAndBadValuesLogged) {
  Probe* p = Probe::create("p");
  scene->addChild(p);
  p->scheduleUpdate();
  // `raw` goes into mainLoop and `used` is what nodes receive. A long frame of 0.5 is cut to 0.25
  // silently, while -1 and NaN become 0 and are logged.
  struct {
    float raw, used;
    bool logged;
  } const cases[] = {{0.1f, 0.1f, false}, {0.5f, 0.25f, false}, {-1, 0, true}, {std::nanf(""), 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    enginetest::LogCapture log;
    director()->mainLoop(c.raw);
    EXPECT_EQ(p->lastDt, c.used);
    EXPECT_EQ(log.contains("bad dt"), c.logged);
  }
}

TEST_F(DirectorTest, ReplaceSwitchesAtNextFrameExitBeforeEnter) {
  director()->replaceScene(NamedScene::create("A"));
  frames(1);
  // A has entered by now; clearing the log leaves only the steps of the switch.
  s_steps.clear();

  Scene* a = director()->getRunningScene();
  bool stillA = false;
  director()->postToGameThread([&] {  // step 2: in the middle of a frame
    director()->replaceScene(NamedScene::create("B"));
    stillA = director()->getRunningScene() == a;  // what follows the call runs on the live scene
  });
  frames(1);
  EXPECT_TRUE(stillA);
  frames(1);
  // The first frame finishes on A. The second starts with the switch, where A exits, B enters and
  // only then A is released, all before input is handled.
  EXPECT_EQ(s_steps, (std::vector<std::string>{"input", "draw A", "A exit", "B enter", "A released", "input",
                                               "draw B"}));
}

TEST_F(DirectorTest, SecondReplaceInOneFrameWinsFirstNeverEnters) {
  director()->replaceScene(NamedScene::create("B"));
  director()->replaceScene(NamedScene::create("C"));
  frames(1);
  // B never enters, so it has no exit either. It is released only after C has been drawn.
  EXPECT_EQ(s_steps, (std::vector<std::string>{"C enter", "input", "draw C", "B released"}));
}

TEST_F(DirectorTest, ShowAllTable) {
  // The scale is the smaller of fw/568 and fh/320, and the rest is split into two bars. For 960 x
  // 640 that is min(1.690, 2.0); the height becomes 320 * 1.690 = 540.8, which leaves 49.6 pixels
  // above and below.
  struct {
    float fw, fh;
    float scale;
    engine::Rect viewport;
    engine::Point topLeftTouch;
  } const cases[] = {
      {1136, 640, 2.0f, {0, 0, 1136, 640}, {0, 320}},
      {960, 640, 1.690141f, {0, 49.577465f, 960, 540.84507f}, {0, 349.33333f}},
      {800, 600, 1.408451f, {0, 74.647887f, 800, 450.70423f}, {0, 373.0f}},
  };
  engine::GLView& view = director()->getOpenGLView();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fw);
    view.setFrameSize(c.fw, c.fh);
    EXPECT_NEAR(view.getScale(), c.scale, 1e-5);
    EXPECT_NEAR(view.getViewport().origin.x, c.viewport.origin.x, 1e-3);
    EXPECT_NEAR(view.getViewport().origin.y, c.viewport.origin.y, 1e-3);
    EXPECT_NEAR(view.getViewport().size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(view.getViewport().size.height, c.viewport.size.height, 1e-3);
    // Pixels count down from the top left, design points up from the bottom left. A touch in a bar
    // is not clamped: with 49.6 pixels of bar it lands at 320 + 49.6 / 1.690 = 349.3.
    engine::Point p = view.pixelToDesign({0, 0});
    EXPECT_NEAR(p.x, c.topLeftTouch.x, 1e-3);
    EXPECT_NEAR(p.y, c.topLeftTouch.y, 1e-3);
    engine::Point back = view.designToPixel(p);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    EXPECT_EQ(director()->getWinSize(), engine::Size(568, 320));
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(568, 320));
    EXPECT_EQ(director()->getFrameSize(), engine::Size(c.fw, c.fh));
  }
}

TEST_F(DirectorTest, RunAndWaitFromAnotherThread) {
  // On the game thread: at once.
  int runs = 0;
  // The game thread cannot wait for a frame that it would have to run itself, so the job runs
  // inside the call.
  EXPECT_TRUE(director()->runOnGameThreadAndWait([&] { ++runs; }, 0.01f));
  EXPECT_EQ(runs, 1);

  // Nobody drains: a time-out, then exactly one run at a later frame.
  bool answered = true;
  std::thread late([&] { answered = director()->runOnGameThreadAndWait([&] { ++runs; }, 0.02f); });
  // Joining before any frame runs guarantees the time-out. The job stays queued and still refers
  // to `runs`, so what it captures has to outlive the wait.
  late.join();
  EXPECT_FALSE(answered);
  EXPECT_EQ(runs, 1);
  // Two frames but one more run: the job leaves the queue once it has run.
  frames(2);
  EXPECT_EQ(runs, 2);

  // Drained while the caller waits: answered true.
  std::atomic<bool> done{false};
  std::thread waiting([&] {
    answered = director()->runOnGameThreadAndWait([&] { ++runs; }, 5.0f);
    done = true;
  });
  // It is unknown when the other thread posts its job, so frames keep running until it reports
  // back. `answered` is read only after the join.
  while (!done) {
    frames(1);
    std::this_thread::yield();
  }
  waiting.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(runs, 3);
}

}  // namespace
