#pragma once

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/base/WeakRef.h"
#include "engine/effects/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

// The kinds of movement events, as game code compares them.
enum MovementEventType { kMovementStart = 0, kMovementComplete = 1, kMovementLoopComplete = 2 };

// Plays an armature's movements. Time counts in the movement's frames:
// dt × speed scale × the movement's speed × the frame rate per update.
// Events are collected while the armature updates and delivered at the end
// of its update, in order, with the armature retained; an event of a movement
// that was replaced or stopped meanwhile is dropped. Transitions only blend
// the pose: frame indexes, percentages and events count from `play`.
class ArmatureAnimation {
 public:
  using MovementSignal = Signal<Armature*, MovementEventType, const std::string&>;
  // (bone, event name, the key's frame index, the current frame index)
  using FrameSignal = Signal<Bone*, const std::string&, int, int>;

  static constexpr int kLoopAsData = -1;

  explicit ArmatureAnimation(Armature* armature);
  ~ArmatureAnimation();
  ArmatureAnimation(const ArmatureAnimation&) = delete;
  ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

  // loop: kLoopAsData (-1) as the data says, 0 once, 1 looped. The movement
  // already playing starts again from frame 0. A name the data lacks runs an
  // 80-frame movement at 60 frames a second (logged once per armature and name).
  void play(const std::string& name, int loop = kLoopAsData);
  // The i-th movement in the data's order.
  void playWithIndex(int index, int loop = kLoopAsData);
  // The pose stays; no event.
  void stop();
  void pause() { m_paused = true; }
  void resume() { m_paused = false; }
  // From play until a movement played once completes, or stop; pausing keeps it.
  bool isPlaying() const { return m_playing; }
  bool isPaused() const { return m_paused; }
  bool isComplete() const { return m_completed; }

  // "" before the first play.
  const std::string& getCurrentMovementID() const { return m_movementId; }
  // Whole frames passed in the current pass, at most length - 1.
  int getCurrentFrameIndex() const;
  // Frames passed / length, 0 to 1; 1 once a movement played once has completed.
  float getCurrentPercent() const;
  // The time of the current pass, in frames (fractional).
  float getCurrentFrameTime() const { return m_time; }

  void setSpeedScale(float scale) { m_speedScale = scale < 0 ? 0 : scale; }
  float getSpeedScale() const { return m_speedScale; }

  int getMovementCount() const;
  std::vector<std::string> getMovementNames() const;

  // The listener: one receiver and member function; setting another replaces it.
  // A listener that is a Ref is held while each event is delivered to it, so
  // it may remove and release itself from its own handler.
  template <class R>
  void setMovementEventCallFunc(R* receiver,
                                void (R::*method)(Armature*, MovementEventType, const std::string&)) {
    replaceSignal(m_movementSignal).connect(receiver, method);
    if constexpr (std::is_base_of_v<Ref, R>) {
      m_movementListener.reset(receiver);
    } else {
      m_movementListener.reset();
    }
  }
  template <class R>
  void setFrameEventCallFunc(R* receiver, void (R::*method)(Bone*, const std::string&, int, int)) {
    replaceSignal(m_frameSignal).connect(receiver, method);
  }
  // Delivers a movement event now, with the armature retained.
  void emitMovementEvent(MovementEventType kind, const std::string& name);

  // --- called by the armature's update
  // Advances the time and collects the events.
  void advance(float dt);
  // The pose of each bone (by the data's bone index) now.
  void computePoses(const std::vector<BonePose>& current, std::vector<BonePose>& out) const;
  void deliverEvents();
  // The movement shown before any play: the first frame of the first one.
  void showFirstFrame();

 private:
  struct Event {
    bool frameEvent = false;
    MovementEventType kind = kMovementStart;
    std::string name;
    int bone = -1;
    int keyFrame = 0, currentFrame = 0;
    unsigned generation = 0;
  };

  template <class S>
  S& replaceSignal(std::unique_ptr<S>& signal) {
    // A signal emitting right now must outlive its emission.
    if (signal && m_delivering) m_retired.push_back(std::shared_ptr<void>(std::move(signal)));
    signal = std::make_unique<S>();
    return *signal;
  }
  void start(const MovementData* movement, bool loop);
  void queue(MovementEventType kind);
  // Frame events of keys in [from, to), or [from, to] when `inclusive`.
  void queueFrameEvents(float from, float to, bool inclusive);

  Armature* m_armature;
  const MovementData* m_movement = nullptr;
  MovementData m_nominal;
  std::string m_movementId;
  bool m_loop = false;
  bool m_playing = false, m_paused = false, m_completed = false, m_startPending = false;
  float m_time = 0;        // frames into the current pass
  float m_sinceStart = 0;  // frames since play, for the transition
  float m_speedScale = 1;
  unsigned m_generation = 0;
  // The pose a transition blends from, per bone; empty when none.
  std::vector<BonePose> m_blendFrom;
  std::vector<Event> m_events;
  bool m_delivering = false;
  std::unique_ptr<MovementSignal> m_movementSignal;
  WeakRef<Ref> m_movementListener;
  std::unique_ptr<FrameSignal> m_frameSignal;
  std::vector<std::shared_ptr<void>> m_retired;
  std::set<std::string> m_unknownLogged;
};

}  // namespace engine
