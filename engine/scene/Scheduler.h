#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A selector: a member function of a Ref taking the elapsed time.
using SelectorFn = void (Ref::*)(float);

// Turns &Class::method into a SelectorFn (Class must derive from Ref).
template <class T>
SelectorFn selector(void (T::*method)(float)) {
  return static_cast<SelectorFn>(method);
}

// Per-frame update selectors and timed selectors.
//
// Timing: a timed entry adds up dt and fires when the sum reaches its delay
// (first call) or its interval, passing the sum and keeping the remainder; at
// most one call per entry and tick, and a surplus beyond one interval is
// dropped. Scheduling a (target, selector) that is already scheduled renews it:
// interval, repeat and delay change, the running sum stays.
//
// Changes during a tick: entries added start in the next tick; unscheduled ones
// are not called later in the tick; a target paused in the tick has its
// remaining entries skipped. A one-shot is removed before its call, so the call
// may schedule it again.
//
// Ownership: targets are not retained, except each one for the length of its
// call. Nodes unschedule themselves in cleanup and destruction; a plain Ref
// target must call unscheduleAllForTarget before it dies.
class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the update selectors (lower priority first, equal ones in order of
  // scheduling), then the timed selectors in order of scheduling.
  void update(float dt);

  // interval 0 = every tick; repeat = calls after the first (kRepeatForever);
  // delay = time to the first call (0: the first call comes after one interval).
  void schedule(Ref* target, SelectorFn fn, float interval, unsigned repeat, float delay, bool paused);
  void schedule(Ref* target, SelectorFn fn, float interval, bool paused) {
    schedule(target, fn, interval, kRepeatForever, 0, paused);
  }
  void scheduleOnce(Ref* target, SelectorFn fn, float delay, bool paused) {
    schedule(target, fn, 0, 0, delay, paused);
  }
  void unschedule(Ref* target, SelectorFn fn);
  bool isScheduled(Ref* target, SelectorFn fn) const;

  // `fn` is called every tick with dt (a Node passes its update).
  void scheduleUpdate(Ref* target, SelectorFn fn, int priority, bool paused);
  void unscheduleUpdate(Ref* target);

  // Timed selectors, pending one-shots and the update selector.
  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();

  void pauseTarget(Ref* target) { setPaused(target, true); }
  void resumeTarget(Ref* target) { setPaused(target, false); }
  bool isTargetPaused(Ref* target) const;

  size_t timerCount() const;

 private:
  struct Timer {
    Ref* target;
    SelectorFn fn;
    float interval;
    unsigned repeat;
    float delay;
    double elapsed;
    unsigned calls;
    bool useDelay;
    bool paused;
    bool removed;
  };
  struct UpdateEntry {
    Ref* target;
    SelectorFn fn;
    int priority;
    bool paused;
    bool removed;
  };

  Timer* findTimer(Ref* target, SelectorFn fn);
  void tickTimer(Timer& timer, float dt);
  void setPaused(Ref* target, bool paused);
  void compact();
  void mergeAdded();

  std::vector<Timer> m_timers;
  std::vector<UpdateEntry> m_updates;
  // Entries scheduled during a tick wait here until it ends.
  std::vector<Timer> m_addedTimers;
  std::vector<UpdateEntry> m_addedUpdates;
  bool m_inTick = false;
  bool m_dirty = false;
};

}  // namespace engine
