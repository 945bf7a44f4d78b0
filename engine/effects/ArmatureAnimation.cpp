/*
 * Turns elapsed time into bone poses and events for one armature. play() chooses a movement and
 * start() resets the clock; after that, advance() moves m_time and queues events, computePoses()
 * reads m_time, and deliverEvents() emits the queue. Each event carries the generation it was
 * queued in, and start() and stop() raise that number, which voids what is still waiting.
 * m_movement points into the armature's data or at m_nominal, so its target must outlive its use.
 */
#include "engine/effects/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/effects/Armature.h"

namespace engine {
namespace {

// More passes than this in one update are not reported one by one.
constexpr int kMaxPassesPerUpdate = 1000;

// Keys must be in rising frame order; outside their range the nearest end pose holds. With linear
// keys at frames 0 and 10 and time 4, the share is 0.4, so x going from 0 to 50 gives 20.
BonePose poseAt(const std::vector<KeyFrame>& keys, const BonePose& rest, float time) {
  if (keys.empty()) return rest;
  if (time <= keys.front().frame) return keys.front().pose;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const KeyFrame& from = keys[i];
    const KeyFrame& to = keys[i + 1];
    // A time equal to a key's frame moves on to that key, so of two keys on the same frame the
    // later one wins.
    if (time >= to.frame) continue;
    float span = float(to.frame - from.frame);
    float share = span > 0 ? (time - from.frame) / span : 1;
    return from.pose.lerpTo(to.pose, applyEasing(from.easing, share));
  }
  return keys.back().pose;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : m_armature(armature) {}

ArmatureAnimation::~ArmatureAnimation() = default;

// Sets only what posing reads. m_playing and m_movementId are left alone, so before any play the
// frame stands still and raises no events.
void ArmatureAnimation::showFirstFrame() {
  const ArmatureData* data = m_armature->getArmatureData();
  m_movement = data && !data->movements.empty() ? &data->movements.front() : nullptr;
  m_time = 0;
}

void ArmatureAnimation::play(const std::string& name, int loop) {
  const ArmatureData* data = m_armature->getArmatureData();
  const MovementData* movement = data ? data->movement(name) : nullptr;
  if (movement == nullptr) {
    // The placeholder armature said once why; real data names each gap.
    if (data && m_unknownLogged.insert(name).second)
      ENGINE_LOG_WARNING("armature '%s' has no movement '%s'; using a timed placeholder movement",
                         data->name.c_str(), name.c_str());
    // Kept in a member because m_movement goes on pointing at it after this call returns.
    m_nominal = nominalMovement(name, false);
    movement = &m_nominal;
  }
  start(movement, loop == kLoopAsData ? movement->loop : loop > 0);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
  const ArmatureData* data = m_armature->getArmatureData();
  if (data && index >= 0 && index < int(data->movements.size())) {
    const MovementData* movement = &data->movements[size_t(index)];
    start(movement, loop == kLoopAsData ? movement->loop : loop > 0);
    return;
  }
  // The # prefix keeps indexes apart from names in the shared set, so index 3 and a movement
  // called 3 are each logged.
  if (data && m_unknownLogged.insert("#" + std::to_string(index)).second)
    ENGINE_LOG_WARNING("armature '%s' has no movement %d; using a timed placeholder movement",
                       data->name.c_str(), index);
  m_nominal = nominalMovement("", false);
  // The nominal movement does not loop by itself, so kLoopAsData needs no case of its own: -1 > 0
  // is false as well.
  start(&m_nominal, loop > 0);
}

void ArmatureAnimation::start(const MovementData* movement, bool loop) {
  m_blendFrom.clear();
  // Taken from the bones as they stand, so a play() during a transition blends on from the
  // half-blended pose without a jump.
  if (movement->transition > 0) m_armature->currentPoses(m_blendFrom);
  ++m_generation;
  m_movement = movement;
  m_movementId = movement->name;
  m_loop = loop;
  m_time = 0;
  m_sinceStart = 0;
  m_playing = true;
  m_paused = false;
  m_completed = false;
  // The start event waits for the next advance() that is not paused, so a listener set just after
  // play() still hears it.
  m_startPending = true;
}

void ArmatureAnimation::stop() {
  // Also voids the events left in a batch being delivered, when a handler calls stop().
  ++m_generation;
  m_playing = false;
  m_startPending = false;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
  if (m_movement == nullptr) return 0;
  int index = int(std::floor(m_time));
  // A completed movement has m_time equal to its length, so 80 frames report index 79.
  return index < m_movement->frames - 1 ? index : m_movement->frames - 1;
}

float ArmatureAnimation::getCurrentPercent() const {
  if (m_completed) return 1;
  if (m_movement == nullptr) return 0;
  return m_time / float(m_movement->frames);
}

int ArmatureAnimation::getMovementCount() const {
  const ArmatureData* data = m_armature->getArmatureData();
  return data ? int(data->movements.size()) : 0;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
  std::vector<std::string> names;
  if (const ArmatureData* data = m_armature->getArmatureData()) {
    for (const MovementData& m : data->movements) names.push_back(m.name);
  }
  return names;
}

void ArmatureAnimation::advance(float dt) {
  if (!m_playing || m_paused || m_movement == nullptr) return;
  if (m_startPending) {
    m_startPending = false;
    queue(kMovementStart);
  }
  float step = dt * m_speedScale * m_movement->speed * m_movement->frameRate;
  // Written as a negation so that NaN stops here along with zero and negative steps. A pending
  // start event has been queued by now.
  if (!(step > 0)) return;
  const float length = float(m_movement->frames);
  float from = m_time;
  m_time += step;
  m_sinceStart += step;
  if (!m_loop) {
    if (m_time >= length) {
      // No later pass will pick up a key exactly at the end, so the range includes it. Its event
      // goes ahead of the complete event.
      queueFrameEvents(from, length, true);
      m_time = length;
      m_playing = false;
      m_completed = true;
      queue(kMovementComplete);
    } else {
      queueFrameEvents(from, m_time, false);
    }
    return;
  }
  // With length 80, going from 70 by 100 gives 170: this queues 70 to 80, a loop event, 0 to 80
  // and another loop event, leaving 0 to 10 for the last call.
  for (int passes = 0; m_time >= length && passes < kMaxPassesPerUpdate; ++passes) {
    queueFrameEvents(from, length, false);
    m_time -= length;
    from = 0;
    queue(kMovementLoopComplete);
  }
  // Past the pass limit, the remaining whole passes are dropped without events and only the
  // position is kept.
  if (m_time >= length) m_time = std::fmod(m_time, length);
  queueFrameEvents(from, m_time, false);
}

void ArmatureAnimation::queue(MovementEventType kind) {
  Event e;
  e.kind = kind;
  e.name = m_movementId;
  e.generation = m_generation;
  m_events.push_back(std::move(e));
}

void ArmatureAnimation::queueFrameEvents(float from, float to, bool inclusive) {
  for (size_t bone = 0; bone < m_movement->boneKeys.size(); ++bone) {
    for (const KeyFrame& key : m_movement->boneKeys[bone]) {
      if (key.event.empty() || key.frame < from) continue;
      // Leaving out the end lets a key fire once across updates: with ranges 0 to 4 and 4 to 8, a
      // key at 4 belongs to the second. The break relies on keys sorted by frame.
      if (key.frame > to || (!inclusive && key.frame == to)) break;
      Event e;
      e.frameEvent = true;
      e.name = key.event;
      e.bone = int(bone);
      e.keyFrame = key.frame;
      // m_time has already moved on, so this tells where playback is, not where the key lies; a
      // pass that ran over its end reports its last frame.
      e.currentFrame = getCurrentFrameIndex();
      e.generation = m_generation;
      m_events.push_back(std::move(e));
    }
  }
}

void ArmatureAnimation::computePoses(const std::vector<BonePose>& rest, std::vector<BonePose>& out) const {
  out.resize(rest.size());
  // m_sinceStart does not wrap when a movement loops, so the blend happens once per play. The size
  // check ignores poses taken from a different number of bones.
  const bool blending = !m_blendFrom.empty() && m_blendFrom.size() == rest.size() && m_movement &&
                        m_sinceStart < float(m_movement->transition);
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::vector<KeyFrame>* keys =
        m_movement && i < m_movement->boneKeys.size() ? &m_movement->boneKeys[i] : nullptr;
    BonePose target = keys ? poseAt(*keys, rest[i], m_time) : rest[i];
    if (blending) {
      BonePose blended = m_blendFrom[i].lerpTo(target, m_sinceStart / float(m_movement->transition));
      // Display and z are not blended: lerpTo() would keep the old ones, so the new movement's
      // values are put in at once.
      blended.displayIndex = target.displayIndex;
      blended.z = target.z;
      target = blended;
    }
    out[i] = target;
  }
}

void ArmatureAnimation::deliverEvents() {
  // A nested call from a handler returns here; whatever it queued waits in m_events for a later
  // delivery.
  if (m_events.empty() || m_delivering) return;
  RefGuard guard(m_armature);
  m_delivering = true;
  std::vector<Event> events;
  events.swap(m_events);
  for (const Event& e : events) {
    if (e.generation != m_generation) continue;  // its movement was replaced or stopped
    if (e.frameEvent) {
      if (m_frameSignal) m_frameSignal->emit(m_armature->boneAt(e.bone), e.name, e.keyFrame, e.currentFrame);
    } else if (m_movementSignal) {
      RefGuard listener(m_movementListener.get());
      m_movementSignal->emit(m_armature, e.kind, e.name);
    }
  }
  m_delivering = false;
  // Signals replaced by a handler were parked here because they might still be emitting; now none
  // is.
  m_retired.clear();
}

void ArmatureAnimation::emitMovementEvent(MovementEventType kind, const std::string& name) {
  if (!m_movementSignal) return;
  RefGuard guard(m_armature);
  RefGuard listener(m_movementListener.get());
  // Inside a handler the outer delivery still owns m_retired, so only the outermost call may clear
  // it. This path skips the queue and its generation check.
  bool outer = !m_delivering;
  m_delivering = true;
  m_movementSignal->emit(m_armature, kind, name);
  if (outer) {
    m_delivering = false;
    m_retired.clear();
  }
}

}  // namespace engine
