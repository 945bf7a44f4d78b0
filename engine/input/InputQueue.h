#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/FrameSeams.h"

namespace engine {

class GLView;
class KeypadDispatcher;
class Touch;

// The host's door for input. The host queues touches (frame pixels, origin
// top-left, y down) and keys as they come; at frame step 3 the queue converts
// the touches to design points through the GL view and hands everything to the
// dispatchers in order of arrival. Consecutive events of one phase for
// different fingers go to standard delegates as one batch.
//
// Game thread only, like every host call (a phone's host calls on its GL thread).
class InputQueue : public InputStep {
 public:
  InputQueue(const GLView& view, TouchDispatcher& touches, KeypadDispatcher& keypad);
  ~InputQueue() override;

  void touchBegan(int id, float x, float y) { push(Kind::Began, id, x, y); }
  void touchMoved(int id, float x, float y) { push(Kind::Moved, id, x, y); }
  void touchEnded(int id, float x, float y) { push(Kind::Ended, id, x, y); }
  void touchCancelled(int id, float x, float y) { push(Kind::Cancelled, id, x, y); }
  void backKey() { push(Kind::BackKey, 0, 0, 0); }
  void menuKey() { push(Kind::MenuKey, 0, 0, 0); }

  // Focus lost or going to the background: at once, every touch in progress is
  // cancelled (its claimers and the standard delegates hear it) and queued
  // touch events are dropped. Queued keys stay.
  void cancelAllTouches();

  // Touches begun and not yet ended or cancelled.
  size_t getActiveTouchCount() const { return m_active.size(); }
  size_t getQueuedCount() const { return m_queue.size(); }

  void dispatchQueuedInput() override;
  void dropQueuedInput() override { m_queue.clear(); }

 private:
  // The touch kinds are TouchPhase's, in its order.
  enum class Kind { Began, Moved, Ended, Cancelled, BackKey, MenuKey };
  struct Event {
    Kind kind;
    int id;
    Point pixel;
  };
  void push(Kind kind, int id, float x, float y) { m_queue.push_back(Event{kind, id, Point(x, y)}); }
  // The touch an event applies to, moved to its location; null when the event
  // is dropped (a began for a finger already down cancels the stale touch first).
  Touch* prepare(const Event& event);
  void deliver(TouchPhase phase, std::vector<Touch*>& batch);
  void forget(const std::vector<Touch*>& touches);

  const GLView& m_view;
  TouchDispatcher& m_touches;
  KeypadDispatcher& m_keypad;
  std::vector<Event> m_queue;
  std::map<int, Touch*> m_active;  // owned, one reference each
};

}  // namespace engine
