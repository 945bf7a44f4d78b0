/*
 * Keeps two lists, per-frame update selectors sorted by priority and timed selectors in scheduling
 * order, and calls them from update(). Removal first only marks an entry, and compact() erases the
 * marked ones outside a tick, so indexes stay valid while callbacks run. Entries scheduled from a
 * callback wait in separate lists until mergeAdded() moves them over at the end of the tick. That
 * is why the lookups and removals walk both the live and the waiting lists.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Float dts summed up land a hair under a round interval (60 × 1/60 s);
// the tolerance keeps such a timer on its frame.
constexpr double kTimeTolerance = 1e-6;

// `found` is only ever set, not cleared, so a caller can pass one flag through several lists and
// learn whether any of them held the target.
template <class Entry>
void markRemoved(std::vector<Entry>& list, Ref* target, bool& found) {
  for (Entry& e : list) {
    if (!e.removed && e.target == target) {
      e.removed = true;
      found = true;
    }
  }
}

template <class Entry>
void insertByPriority(std::vector<Entry>& list, const Entry& entry) {
  // upper_bound lands behind entries of equal priority, which keeps them in scheduling order: a
  // new 0 put into 0, 0, 5 goes to index 2.
  auto it = std::upper_bound(list.begin(), list.end(), entry,
                             [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
  list.insert(it, entry);
}

}  // namespace

Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(Ref* target, SelectorFn fn) {
  for (auto* list : {&m_timers, &m_addedTimers}) {
    for (Timer& t : *list) {
      // Marked entries are passed over, so a one-shot that schedules itself again from its own
      // call gets a fresh timer instead of renewing the finished one.
      if (!t.removed && t.target == target && t.fn == fn) return &t;
    }
  }
  return nullptr;
}

void Scheduler::schedule(Ref* target, SelectorFn fn, float interval, unsigned repeat, float delay,
                         bool paused) {
  if (target == nullptr || fn == nullptr) {
    ENGINE_LOG_ERROR("Scheduler::schedule: null target or selector ignored");
    return;
  }
  // The negated test also turns NaN into 0, which a plain `interval < 0` would let through.
  if (!(interval >= 0)) interval = 0;
  if (!(delay >= 0)) delay = 0;
  if (Timer* t = findTimer(target, fn)) {
    // Renewal: new timing, same running sum.
    t->interval = interval;
    // The calls already made still count against the new repeat, because tickTimer compares it
    // with the untouched `calls`.
    t->repeat = repeat;
    t->delay = delay;
    // The delay matters only until the first call; later renewals store it, but the interval goes
    // on deciding.
    if (t->calls == 0) t->useDelay = delay > 0;
    return;
  }
  Timer t{target, fn, interval, repeat, delay, 0.0, 0, delay > 0, paused, false};
  (m_inTick ? m_addedTimers : m_timers).push_back(t);
}

void Scheduler::unschedule(Ref* target, SelectorFn fn) {
  if (Timer* t = findTimer(target, fn)) {
    t->removed = true;
    m_dirty = true;
    if (!m_inTick) compact();
    return;
  }
  ENGINE_LOG_WARNING("Scheduler::unschedule: selector was not scheduled");
}

bool Scheduler::isScheduled(Ref* target, SelectorFn fn) const {
  return const_cast<Scheduler*>(this)->findTimer(target, fn) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, SelectorFn fn, int priority, bool paused) {
  if (target == nullptr || fn == nullptr) return;
  for (auto* list : {&m_updates, &m_addedUpdates}) {
    for (UpdateEntry& e : *list) {
      if (!e.removed && e.target == target) {
        if (e.priority == priority) return;
        // The list is sorted, so the priority can't be changed in place; the old entry is marked
        // and a new one inserted below.
        e.removed = true;  // a new priority takes a new place in the order
        m_dirty = true;
      }
    }
  }
  UpdateEntry e{target, fn, priority, paused, false};
  if (m_inTick) {
    m_addedUpdates.push_back(e);
  } else {
    insertByPriority(m_updates, e);
    compact();
  }
}

void Scheduler::unscheduleUpdate(Ref* target) {
  bool found = false;
  markRemoved(m_updates, target, found);
  markRemoved(m_addedUpdates, target, found);
  if (found) {
    m_dirty = true;
    if (!m_inTick) compact();
  }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  bool found = false;
  markRemoved(m_timers, target, found);
  markRemoved(m_addedTimers, target, found);
  markRemoved(m_updates, target, found);
  markRemoved(m_addedUpdates, target, found);
  if (found) {
    m_dirty = true;
    if (!m_inTick) compact();
  }
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&m_timers, &m_addedTimers}) {
    for (Timer& t : *list) t.removed = true;
  }
  for (auto* list : {&m_updates, &m_addedUpdates}) {
    for (UpdateEntry& e : *list) e.removed = true;
  }
  m_dirty = true;
  if (!m_inTick) compact();
}

void Scheduler::setPaused(Ref* target, bool paused) {
  for (auto* list : {&m_timers, &m_addedTimers}) {
    for (Timer& t : *list) {
      if (t.target == target) t.paused = paused;
    }
  }
  for (auto* list : {&m_updates, &m_addedUpdates}) {
    for (UpdateEntry& e : *list) {
      if (e.target == target) e.paused = paused;
    }
  }
}

bool Scheduler::isTargetPaused(Ref* target) const {
  for (const Timer& t : m_timers) {
    if (!t.removed && t.target == target) return t.paused;
  }
  for (const UpdateEntry& e : m_updates) {
    if (!e.removed && e.target == target) return e.paused;
  }
  return false;
}

size_t Scheduler::timerCount() const {
  size_t n = 0;
  for (auto* list : {&m_timers, &m_addedTimers}) {
    for (const Timer& t : *list) n += t.removed ? 0 : 1;
  }
  return n;
}

void Scheduler::update(float dt) {
  m_inTick = true;
  // Indexes, not iterators: nothing is inserted into these lists while m_inTick.
  for (size_t i = 0; i < m_updates.size(); ++i) {
    UpdateEntry& e = m_updates[i];
    if (e.removed || e.paused) continue;
    RefGuard guard(e.target);
    (e.target->*e.fn)(dt);
  }
  for (size_t i = 0; i < m_timers.size(); ++i) {
    if (!m_timers[i].removed && !m_timers[i].paused) tickTimer(m_timers[i], dt);
  }
  m_inTick = false;
  // Merging drops waiting entries that were unscheduled in the same tick; compact() then only has
  // to clean the two live lists.
  mergeAdded();
  compact();
}

void Scheduler::tickTimer(Timer& t, float dt) {
  t.elapsed += dt;
  // Only the first call can wait for the delay; useDelay is cleared once the timer fires.
  double due = t.useDelay ? t.delay : t.interval;
  if (t.elapsed + kTimeTolerance < due) return;

  float sum = static_cast<float>(t.elapsed);
  double rest = t.elapsed - due;
  if (t.interval > 0) {
    // With interval 0.5 and a sum of 1.3, the selector gets 1.3 once, and 0.3 is kept: 0.8 is left
    // over, and fmod drops the further whole interval. The max covers a timer fired slightly early
    // by the tolerance, whose rest would be negative.
    rest = std::fmod(std::max(rest, 0.0), static_cast<double>(t.interval));
  } else {
    rest = 0;
  }
  t.elapsed = rest;
  t.useDelay = false;
  // `calls` doesn't yet include this call: with repeat 2 it reads 0, 1, 2, and the third call is
  // the last.
  bool last = t.repeat != kRepeatForever && t.calls >= t.repeat;
  ++t.calls;
  Ref* target = t.target;
  SelectorFn fn = t.fn;
  if (last) {
    t.removed = true;
    m_dirty = true;
  }
  // `t` may move once the call schedules something; only copies are used below.
  RefGuard guard(target);
  (target->*fn)(sum);
}

void Scheduler::mergeAdded() {
  std::vector<Timer> timers;
  // Swapping empties the waiting list in one step, ready for the next tick.
  timers.swap(m_addedTimers);
  for (const Timer& t : timers) {
    if (!t.removed) m_timers.push_back(t);
  }
  std::vector<UpdateEntry> updates;
  updates.swap(m_addedUpdates);
  for (const UpdateEntry& e : updates) {
    if (!e.removed) insertByPriority(m_updates, e);
  }
}

void Scheduler::compact() {
  if (!m_dirty) return;
  m_dirty = false;
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                 m_timers.end());
  m_updates.erase(
      std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
      m_updates.end());
}

}  // namespace engine
