/*
 * Turns the host's queued events into touch phases and key presses, in order of arrival.
 * dispatchQueuedInput walks the events, prepare finds or creates the Touch of each finger in
 * m_active, and touches of one phase gather in a batch until deliver hands them over. m_active
 * holds one reference to each touch in progress; forget gives it up once the ended or cancelled
 * call has been dispatched.
 */
#include "engine/input/InputQueue.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/GLView.h"

namespace engine {
namespace {

bool holdsFinger(const std::vector<Touch*>& batch, int id) {
  return std::any_of(batch.begin(), batch.end(), [id](const Touch* t) { return t->getID() == id; });
}

}  // namespace

InputQueue::InputQueue(const GLView& view, TouchDispatcher& touches, KeypadDispatcher& keypad)
    : m_view(view), m_touches(touches), m_keypad(keypad) {}

InputQueue::~InputQueue() {
  for (auto& active : m_active) active.second->release();
}

void InputQueue::cancelAllTouches() {
  m_queue.erase(
      std::remove_if(m_queue.begin(), m_queue.end(),
                     [](const Event& e) { return e.kind != Kind::BackKey && e.kind != Kind::MenuKey; }),
      m_queue.end());
  // A copy, because deliver leads to forget, which erases from m_active.
  std::vector<Touch*> all;
  for (auto& active : m_active) all.push_back(active.second);
  deliver(TouchPhase::Cancelled, all);
}

void InputQueue::dispatchQueuedInput() {
  std::vector<Event> events;
  events.swap(m_queue);  // input queued by a handler waits for the next frame
  std::vector<Touch*> batch;
  TouchPhase batchPhase = TouchPhase::Began;
  for (const Event& event : events) {
    if (event.kind == Kind::BackKey || event.kind == Kind::MenuKey) {
      // Touches that arrived before the key are delivered before it.
      deliver(batchPhase, batch);
      if (event.kind == Kind::BackKey) {
        m_keypad.dispatchBackKey();
      } else {
        m_keypad.dispatchMenuKey();
      }
      continue;
    }
    TouchPhase phase = static_cast<TouchPhase>(event.kind);
    bool restart = event.kind == Kind::Began && m_active.count(event.id) != 0;
    // A Touch object is shared by its events, so the batch must go out before prepare moves one of
    // its touches again. Began 1, Began 2, Moved 1, Moved 2, Moved 1 gives three dispatches: began
    // [1, 2], moved [1, 2], moved [1]. A restart flushes too, since prepare will dispatch a
    // cancelled that must not overtake earlier touches.
    if (phase != batchPhase || restart || holdsFinger(batch, event.id)) deliver(batchPhase, batch);
    batchPhase = phase;
    if (Touch* touch = prepare(event)) batch.push_back(touch);
  }
  deliver(batchPhase, batch);
}

Touch* InputQueue::prepare(const Event& event) {
  Point location = m_view.pixelToDesign(event.pixel);
  auto it = m_active.find(event.id);
  if (event.kind == Kind::Began) {
    if (it != m_active.end()) {
      // The host lost this finger's end: its claimers must not keep it.
      ENGINE_LOG_WARNING("InputQueue: touch %d began again; cancelling the old one", event.id);
      std::vector<Touch*> stale{it->second};
      deliver(TouchPhase::Cancelled, stale);
    }
    // The reference that comes with new is the one m_active owns.
    Touch* touch = new Touch(event.id, location);
    m_active[event.id] = touch;
    return touch;
  }
  // Reached, for example, when the host goes on reporting a finger after cancelAllTouches.
  if (it == m_active.end()) {
    if (event.kind == Kind::Moved) {
      ENGINE_LOG_DEBUG("InputQueue: move of touch %d that never began dropped", event.id);
    } else {
      ENGINE_LOG_WARNING("InputQueue: touch %d %s but never began; dropped", event.id,
                         event.kind == Kind::Ended ? "ended" : "cancelled");
    }
    return nullptr;
  }
  it->second->moveTo(location);
  return it->second;
}

void InputQueue::deliver(TouchPhase phase, std::vector<Touch*>& batch) {
  if (batch.empty()) return;
  std::vector<Touch*> touches;
  // Leaves the caller's batch empty, ready for the next group, before any handler runs.
  touches.swap(batch);
  // Held through the dispatch: a handler may cancel every touch meanwhile.
  for (Touch* t : touches) t->retain();
  m_touches.dispatch(phase, touches);
  // Forgotten only after the dispatch, so handlers still count the touch as active.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) forget(touches);
  for (Touch* t : touches) t->release();
}

void InputQueue::forget(const std::vector<Touch*>& touches) {
  for (Touch* t : touches) {
    auto it = m_active.find(t->getID());
    // A handler may have cancelled this touch in a nested call, which already gave up the map's
    // reference; a second release would take one held by someone else.
    if (it == m_active.end() || it->second != t) continue;
    m_active.erase(it);
    t->release();
  }
}

}  // namespace engine
