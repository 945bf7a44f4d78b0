/*
 * Feeds host touches through the input driver and checks which handlers the dispatcher calls, and
 * in what order. Events are queued and delivered when a frame runs. A began is offered to targeted
 * handlers from the lowest priority up, and those that claim it get its later phases; standard
 * handlers then receive, one call per phase, the touches no swallowing claimer took. The table
 * test has its recorders write to one shared log, which makes the order across handlers visible.
 * The other tests cover coordinates, bad host input and handlers that go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/input/InputQueue.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Point;
using engine::Touch;
using engine::TouchDispatcher;

// Joins the ids with commas, so fingers 0 and 1 delivered in one call read "0,1" and two calls
// would read as two entries.
std::string ids(const std::vector<Touch*>& touches) {
  std::string out;
  for (const Touch* t : touches) out += (out.empty() ? "" : ",") + std::to_string(t->getID());
  return out;
}

// One handler of a table case.
struct HandlerRow {
  const char* name;
  bool standard;
  // Orders targeted handlers among themselves; a standard handler comes after them whatever its
  // value.
  int priority;
  // Has no effect on a standard row, which is registered with its priority alone.
  bool swallows;
  const char* claims;             // the finger ids it claims, as digits
  bool registered = true;         // false: only a hook registers it
  const char* onFirstBegan = "";  // "+X" registers X, "-X" removes X
};

// Writes a line such as "A began 0" for each call it gets. It copies its row but keeps a reference
// to the log, so the log must outlive its use.
class Recorder : public engine::TouchDelegate {
 public:
  Recorder(const HandlerRow& row, std::vector<std::string>& log) : m_row(row), m_log(log) {}
  // Must be set before a touch begins if the row has an action, since calling an empty function
  // throws.
  std::function<void(const std::string&)> hook;

  bool onTouchBegan(Touch* t) override {
    // Logged before the hook runs, so the call stands ahead of whatever the hook causes.
    note("began", t);
    if (!m_hooked && *m_row.onFirstBegan) {
      // Set before the hook is called, so the action happens once, at the first began.
      m_hooked = true;
      hook(m_row.onFirstBegan);
    }
    // Ids are looked up as digits: "01" claims fingers 0 and 1, and an empty string claims none.
    // This works for one-digit ids, which is what the table uses.
    return std::string(m_row.claims).find(std::to_string(t->getID())) != std::string::npos;
  }
  void onTouchMoved(Touch* t) override { note("moved", t); }
  void onTouchEnded(Touch* t) override { note("ended", t); }
  void onTouchCancelled(Touch* t) override { note("cancelled", t); }
  // The whole batch makes one entry, which is how the table tells one call per phase from one call
  // per finger.
  void onTouchesBegan(const std::vector<Touch*>& ts) override { m_log.push_back(line("began", ids(ts))); }
  void onTouchesMoved(const std::vector<Touch*>& ts) override { m_log.push_back(line("moved", ids(ts))); }
  void onTouchesEnded(const std::vector<Touch*>& ts) override { m_log.push_back(line("ended", ids(ts))); }
  void onTouchesCancelled(const std::vector<Touch*>& ts) override {
    m_log.push_back(line("cancelled", ids(ts)));
  }

 private:
  void note(const char* phase, const Touch* t) { m_log.push_back(line(phase, std::to_string(t->getID()))); }
  std::string line(const char* phase, const std::string& which) const {
    return std::string(m_row.name) + " " + phase + " " + which;
  }
  HandlerRow m_row;
  std::vector<std::string>& m_log;
  bool m_hooked = false;
};

// A frame's input: "b0" began, "m0" moved, "e0" ended, "c0" cancelled for
// finger 0; "X" is the host's cancel of every touch.
using Frame = std::vector<const char*>;

struct TouchCase {
  const char* what;
  std::vector<HandlerRow> handlers;
  std::vector<Frame> frames;
  std::vector<std::string> calls;
};

class TouchTest : public enginetest::EngineTest {
 protected:
  TouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
  void registerHandler(const HandlerRow& row) {
    // The recorder has to exist already: looking up an unknown name in the map would add a null
    // entry and register that.
    Recorder* r = recorders[row.name].get();
    if (row.standard) {
      dispatcher()->addStandardDelegate(r, row.priority);
    } else {
      dispatcher()->addTargetedDelegate(r, row.priority, row.swallows);
    }
  }
  void queue(const char* event) {
    if (event[0] == 'X') {
      // Goes to the input queue directly, since this event names no finger.
      driver.input().cancelAllTouches();
      return;
    }
    // The second character is the finger's digit. Fingers start 50 apart, so finger 1 begins at
    // (150, 100).
    int id = event[1] - '0';
    Point p(100 + 50 * id, 100);
    switch (event[0]) {
      case 'b': driver.touchBegan(id, p); break;
      // Shifted by 5 both ways, so the move is a real change of position.
      case 'm': driver.touchMoved(id, p + Point(5, 5)); break;
      case 'e': driver.touchEnded(id, p); break;
      case 'c': driver.touchCancelled(id, p); break;
    }
  }
  std::map<std::string, std::unique_ptr<Recorder>> recorders;
  std::vector<std::string> log;
};

TEST_F(TouchTest, DispatchTable) {
  // In the mixed row, A swallows finger 0 and N claims finger 1 without swallowing, so S gets
  // finger 1 alone, after both of them despite its priority of -9. In the last row, D is
  // registered while finger 0 begins and sees nothing of that finger, not even its move, but comes
  // first for finger 1 with its priority of -5; C is removed before its turn and gets no call.
  const TouchCase cases[] = {
      {"claim and no claim; moved and ended only to the claimer",
       {{"A", false, 0, true, ""}, {"B", false, 1, true, "0"}},
       {{"b0"}, {"m0"}, {"e0"}},
       {"A began 0", "B began 0", "B moved 0", "B ended 0"}},
      {"a swallowing claimer keeps the touch from later handlers",
       {{"A", false, 0, true, "0"}, {"B", false, 1, true, "0"}},
       {{"b0"}, {"m0"}, {"e0"}},
       {"A began 0", "A moved 0", "A ended 0"}},
      {"claimers that do not swallow share the touch, in order",
       {{"A", false, 0, false, "0"}, {"B", false, 1, false, "0"}},
       {{"b0"}, {"m0", "e0"}},
       {"A began 0", "B began 0", "A moved 0", "B moved 0", "A ended 0", "B ended 0"}},
      {"lower priorities first, equal ones in registration order",
       {{"A", false, 5, false, ""}, {"B", false, 5, false, ""}, {"C", false, -1, false, ""}},
       {{"b0"}},
       {"C began 0", "A began 0", "B began 0"}},
      {"standard handlers get what no swallowing claimer took, one call per phase",
       {{"S", true, -9, false, ""}, {"A", false, 0, true, "0"}, {"N", false, 1, false, "1"}},
       {{"b0", "b1"}, {"m0", "m1"}, {"e0", "e1"}},
       {"A began 0", "A began 1", "N began 1", "S began 1", "A moved 0", "N moved 1", "S moved 1",
        "A ended 0", "N ended 1", "S ended 1"}},
      {"two fingers, each its own sequence",
       {{"A", false, 0, true, "0"}, {"B", false, 1, true, "1"}},
       {{"b0"}, {"b1"}, {"m1"}, {"e0"}, {"m1", "e1"}},
       {"A began 0", "A began 1", "B began 1", "B moved 1", "A ended 0", "B moved 1", "B ended 1"}},
      {"a cancelled touch reaches its claimers, and only them",
       {{"A", false, 0, false, "0"}, {"B", false, 1, false, "0"}, {"C", false, 2, false, ""}},
       {{"b0"}, {"c0"}, {"m0"}},
       {"A began 0", "B began 0", "C began 0", "A cancelled 0", "B cancelled 0"}},
      {"the host's cancel-all reaches claimers and standard handlers at once",
       {{"A", false, 0, true, "0"}, {"S", true, 0, false, ""}},
       {{"b0", "b1"}, {"X", "m0"}},
       {"A began 0", "A began 1", "S began 1", "A cancelled 0", "S cancelled 1"}},
      {"added during a dispatch: nothing of it; removed: nothing more",
       {{"A", false, 0, false, "", true, "+D"},
        {"B", false, 1, false, "0", true, "-C"},
        {"C", false, 2, false, "0"},
        {"D", false, -5, false, "01", false}},
       {{"b0"}, {"m0"}, {"b1"}},
       {"A began 0", "B began 0", "B moved 0", "D began 1", "A began 1", "B began 1"}},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Recorders and log start empty for each case, but the log stays the same object, as recorders
    // refer to it.
    recorders.clear();
    log.clear();
    for (const HandlerRow& row : c.handlers) {
      auto r = std::make_unique<Recorder>(row, log);
      // Holds a reference to the current case, which is valid because hooks run in the frames of
      // this same pass.
      r->hook = [this, &c](const std::string& action) {
        for (const HandlerRow& s : c.handlers) {
          // The first character is the sign, the rest the handler's name.
          if (action.substr(1) != s.name) continue;
          if (action[0] == '+') {
            registerHandler(s);
          } else {
            dispatcher()->removeDelegate(recorders[s.name].get());
          }
        }
      };
      recorders[row.name] = std::move(r);
    }
    // A second loop, once all recorders exist, so a hook can register one that was left out here.
    // Table order is registration order, which decides between equal priorities.
    for (const HandlerRow& row : c.handlers) {
      if (row.registered) registerHandler(row);
    }
    for (const Frame& f : c.frames) {
      // The events of one frame are queued together before it runs, so "m0" and "e0" arrive in the
      // same dispatch.
      for (const char* event : f) queue(event);
      frames(1);
    }
    EXPECT_EQ(log, c.calls);
    // The dispatcher still points at these recorders, and the next case destroys them.
    dispatcher()->removeAllDelegates();
    // Some cases end with a finger down; left so, the next case's "b0" would count as beginning
    // again.
    driver.input().cancelAllTouches();
  }
}

TEST_F(TouchTest, TouchesCarryDesignPointsFromLetterboxedPixels) {
  // The 1136 by 800 frame less two bars of 80 leaves 640 rows, or 568 by 320 design points at
  // scale 2.
  director()->getOpenGLView().setFrameSize(1136, 800);  // scale 2, bars of 80 pixels
  struct Seen : engine::TouchDelegate {
    bool onTouchBegan(Touch*) override { return true; }
    void onTouchMoved(Touch* t) override {
      location = t->getLocation();
      previous = t->getPreviousLocation();
      start = t->getStartLocation();
    }
    // Overwritten at each move, so after the drag they hold what the last move reported.
    Point location, previous, start;
  } seen;
  dispatcher()->addTargetedDelegate(&seen, 0, true);
  // Host pixels, origin top-left: (20, 700) is 20 pixels above the lower bar.
  driver.dragPixels({Point(20, 700), Point(40, 680), Point(60, 660)});
  // The pixel (20, 700) is 100 above the bottom edge; less the bar of 80 that is 20, and halved it
  // gives 10. The later pixels give 20 and 30 the same way.
  EXPECT_EQ(seen.start, Point(10, 10));
  EXPECT_EQ(seen.previous, Point(20, 20));
  EXPECT_EQ(seen.location, Point(30, 30));
  EXPECT_EQ(driver.input().getActiveTouchCount(), 0u);
  // The handler lives on this function's stack, so it must be taken out before the function
  // returns.
  dispatcher()->removeDelegate(&seen);
}

TEST_F(TouchTest, BadHostInputIsLoggedAndDropped) {
  std::vector<std::string> calls;
  HandlerRow row{"A", false, 0, true, "0"};
  Recorder a(row, calls);
  dispatcher()->addTargetedDelegate(&a, 0, true);
  enginetest::LogCapture capture;
  driver.touchEnded(3, Point(1, 1));  // never began
  driver.touchCancelled(4, Point(1, 1));
  frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(capture.count("touch 3 ended but never began", engine::LogLevel::Warning), 1u);
  EXPECT_EQ(capture.count("touch 4 cancelled but never began", engine::LogLevel::Warning), 1u);

  // A finger that begins again before its end: the stale touch is cancelled first.
  driver.touchBegan(0, Point(1, 1));
  // Both begans are queued before the frame, so the stale touch has to be cancelled between them
  // for the claimer to see a proper sequence.
  driver.touchBegan(0, Point(2, 2));
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A began 0", "A cancelled 0", "A began 0"}));
  EXPECT_TRUE(capture.contains("touch 0 began again"));
  EXPECT_EQ(driver.input().getActiveTouchCount(), 1u);

  // A second registration is ignored: still one call per touch.
  dispatcher()->addStandardDelegate(&a, 0);
  EXPECT_TRUE(capture.contains("already registered"));
  driver.touchEnded(0, Point(2, 2));
  frames(1);
  EXPECT_EQ(calls.back(), "A ended 0");
  // Three calls from the double began and one ended; a second registration in effect would have
  // added another.
  EXPECT_EQ(calls.size(), 4u);
  dispatcher()->removeDelegate(&a);
}

// Removes itself from its parent in its own handler, then keeps using itself.
bool s_usedAfterRemoval = false;

class SelfRemovingLayer : public engine::Layer {
 public:
  static SelfRemovingLayer* create() { return engine::createRef<SelfRemovingLayer>(); }
  bool onTouchBegan(Touch*) override {
    // Drops the parent's reference, the last one the layer had, while its own method is still
    // running.
    removeFromParent();
    setTag(7);  // AddressSanitizer: the layer must still be alive here
    // Kept outside the layer, because the test reads it after the layer is gone.
    s_usedAfterRemoval = getTag() == 7 && getParent() == nullptr && !isRunning();
    return true;
  }
};

TEST_F(TouchTest, LayerRemovedInItsOwnHandlerLivesUntilTheCallReturns) {
  SelfRemovingLayer* layer = SelfRemovingLayer::create();
  // Chooses the per-finger calls, so that onTouchBegan above is the method reached.
  layer->setTouchMode(engine::TouchMode::OneByOne);
  layer->setTouchEnabled(true);
  scene->addChild(layer);
  frames(1);  // the pool lets go: the parent holds the only reference
  EXPECT_TRUE(dispatcher()->isRegistered(layer));
  // Watches the layer without keeping it alive; a strong reference here would hide whether it is
  // freed.
  engine::WeakRef<SelfRemovingLayer> weak(layer);
  driver.tap(Point(10, 10));  // the ended finds no claimer left
  EXPECT_TRUE(s_usedAfterRemoval);
  EXPECT_FALSE(weak);  // freed once its handler returned
  // Removal from the parent also took the layer off the dispatcher.
  EXPECT_EQ(dispatcher()->getDelegateCount(), 0u);
}

TEST_F(TouchTest, ALayerRegisteredByHandLeavesNoDelegateBehind) {
  engine::Layer* layer = engine::Layer::create();
  // The layer is in no scene, so leaving a scene cannot unregister it; its destruction has to
  // clear both dispatchers.
  dispatcher()->addTargetedDelegate(layer, 0, true);
  director()->getKeypadDispatcher()->addDelegate(layer);
  frames(1);  // the pool frees it
  EXPECT_EQ(dispatcher()->getDelegateCount(), 0u);
  EXPECT_EQ(director()->getKeypadDispatcher()->getDelegateCount(), 0u);
  // With a stale entry left in either dispatcher, the tap or the back key would call into the
  // freed layer.
  driver.tap(Point(5, 5));
  driver.backKey();
}

}  // namespace
