/*
 * Checks on which frames scheduled calls arrive. For each row of a table the main test sets up
 * timers, steps the director's main loop with a fixed time step and compares a log of "name@frame"
 * entries with the expected ones. The callbacks receive only a float, so they reach the log of the
 * running case through a file-wide pointer. Two further tests use a scheduler of their own,
 * without a director, for the calling order and for the message about an unknown selector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scheduler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Node;
using engine::Scheduler;

// Frame numbers of the calls, counted from 1 for the first frame of a case.
struct Calls {
  int frame = 0;
  std::vector<std::string> log;
  void add(const std::string& who) { log.push_back(who + "@" + std::to_string(frame)); }
};
// Points at a local of the running case, so it must be set before the setup runs, and no callback
// may fire once it is null.
Calls* s_calls = nullptr;

class Probe : public Node {
 public:
  static Probe* create(const char* name) { return enginetest::named<Probe>(name); }
  void tick(float) { s_calls->add(getDebugName()); }
  // Waiting for frame 2 lets the other probe tick once first; on frame 2 it must be skipped
  // although its turn comes later in the same tick.
  void stopOther(float) {
    if (s_calls->frame == 2) other->unschedule(&Probe::tick);
  }
  void cancelAll(float) { unscheduleAllSelectors(); }
  // Re-arms a 0.02 s one-shot every frame.
  void update(float) override { scheduleOnce(&Probe::tick, 0.02f); }
  Probe* other = nullptr;
};

class PlainTimer : public engine::Ref {
 public:
  PlainTimer() = default;
  void tick(float) { s_calls->add("ref"); }
};

struct Case {
  const char* name;
  std::function<void(Node* scene)> setup;
  float dt;
  int frames;
  std::vector<std::string> expected;
  // Runs after each frame (its number given).
  std::function<void(int)> after = nullptr;
};

std::vector<std::string> calls(const char* who, std::vector<int> frames) {
  std::vector<std::string> out;
  for (int f : frames) out.push_back(std::string(who) + "@" + std::to_string(f));
  return out;
}

// Multiples of step up to and including last: every(60, 600) gives 60, 120 and so on to 600.
std::vector<int> every(int step, int last) {
  std::vector<int> out;
  for (int f = step; f <= last; f += step) out.push_back(f);
  return out;
}

Probe* addProbe(Node* scene, const char* name) {
  Probe* p = Probe::create(name);
  scene->addChild(p);
  return p;
}

// Owned by the test: a setup creates it with new, and the loop below releases it after the case.
PlainTimer* s_plain = nullptr;

using SchedulerTest = enginetest::EngineTest;

TEST_F(SchedulerTest, CallFramesTable) {
  // Delay 1 at 0.25 s a frame gives the first call on frame 4, then 0.5 s is two frames: 6 and 8,
  // so repeat 2 means two calls after the first. The re-armed one-shot waits longer than one frame
  // of 1/60 s, so it could not fire at all if arming it again restarted the wait.
  const Case cases[] = {
      {"every frame", [](Node* s) { addProbe(s, "a")->schedule(&Probe::tick); }, 1.0f / 60, 3,
       calls("a", {1, 2, 3})},
      {"1 s at 60 fps without drift", [](Node* s) { addProbe(s, "a")->schedule(&Probe::tick, 1.0f); },
       1.0f / 60, 600, calls("a", every(60, 600))},
      {"interval 0.5, repeat 2, delay 1",
       [](Node* s) { addProbe(s, "a")->schedule(&Probe::tick, 0.5f, 2, 1.0f); }, 0.25f, 20,
       calls("a", {4, 6, 8})},
      {"surplus beyond one interval dropped", [](Node* s) { addProbe(s, "a")->schedule(&Probe::tick, 0.1f); },
       0.25f, 3, calls("a", {1, 2, 3})},
      {"re-armed 0.02 s one-shot", [](Node* s) { addProbe(s, "a")->scheduleUpdate(); }, 1.0f / 60, 12,
       calls("a", {3, 6, 9, 12})},
      {"unscheduleAllSelectors cancels a pending one-shot",
       [](Node* s) {
         // The one-shot is due after 0.1 s, about six frames, and cancelAll comes after about
         // three, so the log must stay empty through frame 12.
         Probe* p = addProbe(s, "a");
         p->scheduleOnce(&Probe::tick, 0.1f);
         p->schedule(&Probe::cancelAll, 0.05f);
       },
       1.0f / 60,
       12,
       {}},
      {"unscheduled by an earlier entry of the same tick",
       [](Node* s) {
         Probe* a = addProbe(s, "a");
         Probe* b = addProbe(s, "b");
         a->other = b;
         a->schedule(&Probe::stopOther);
         b->schedule(&Probe::tick);
       },
       1.0f / 60, 4, calls("b", {1})},
      {"renewal keeps the running sum", [](Node* s) { addProbe(s, "a")->schedule(&Probe::tick, 1.0f); },
       1.0f / 60, 70, calls("a", {60}),
       [this](int frame) {
         // Scheduling again halfway must not restart the interval: a fresh second would end on
         // frame 90, past the 70 frames run, and the log would be empty.
         if (frame == 30) {
           auto* a = static_cast<Probe*>(scene->getChildren().back());
           a->schedule(&Probe::tick, 1.0f);
         }
       }},
      {"node never added to the running scene",
       [](Node*) { Probe::create("a")->schedule(&Probe::tick); },
       1.0f / 60,
       3,
       {}},
      {"plain Ref at 1 s, paused and resumed",
       [](Node*) {
         s_plain = new PlainTimer();
         director()->getScheduler()->schedule(s_plain, engine::selector(&PlainTimer::tick), 1.0f, false);
       },
       1.0f / 60, 240, calls("ref", {60, 180, 240}),
       [](int frame) {
         // Paused after frame 90, the timer has 30 frames of its second behind it; the 60 paused
         // ones do not count, so the remaining 30 end on frame 180.
         if (frame == 90) director()->getScheduler()->pauseTarget(s_plain);
         if (frame == 150) director()->getScheduler()->resumeTarget(s_plain);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calls rec;
    s_calls = &rec;
    c.setup(scene);
    for (rec.frame = 1; rec.frame <= c.frames; ++rec.frame) {
      director()->mainLoop(c.dt);
      if (c.after) c.after(rec.frame);
    }
    EXPECT_EQ(rec.log, c.expected);
    scene->removeAllChildren();
    if (s_plain) {
      // The plain object is in no node tree, so removeAllChildren does not reach its timer.
      director()->getScheduler()->unscheduleAllForTarget(s_plain);
      s_plain->release();
      s_plain = nullptr;
    }
    // One more frame passes while rec still exists.
    frames(1);
  }
  s_calls = nullptr;
}

class Order : public engine::Ref {
 public:
  // The vector stays the caller's; it may be null as long as step is never called.
  explicit Order(std::vector<std::string>* out, const char* name) : m_out(out), m_name(name) {}
  void step(float) { m_out->push_back(m_name); }

 private:
  std::vector<std::string>* m_out;
  const char* m_name;
};

TEST(SchedulerAlone, UpdatesByPriorityThenSchedulingThenTimers) {
  Scheduler sch;
  std::vector<std::string> out;
  Order late(&out, "late"), first(&out, "first"), second(&out, "second"), timer(&out, "timer");
  auto fn = engine::selector(&Order::step);
  // Scheduled first but expected last: per-frame updates run before timers. Among the updates the
  // lower priority goes first, and the two at -1 keep the order they were scheduled in.
  sch.schedule(&timer, fn, 0, false);
  sch.scheduleUpdate(&late, fn, 5, false);
  sch.scheduleUpdate(&first, fn, -1, false);
  sch.scheduleUpdate(&second, fn, -1, false);
  sch.update(0.1f);
  EXPECT_EQ(out, (std::vector<std::string>{"first", "second", "late", "timer"}));
  // The targets are declared after the scheduler and so are destroyed before it; it must let go of
  // them while they exist.
  sch.unscheduleAll();
}

TEST(SchedulerAlone, UnscheduleOfUnknownSelectorIsLogged) {
  enginetest::LogCapture log;
  Scheduler sch;
  Order o(nullptr, "o");
  sch.unschedule(&o, engine::selector(&Order::step));
  EXPECT_TRUE(log.contains("not scheduled"));
}

}  // namespace
