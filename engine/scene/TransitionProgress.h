#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that replaces the running one by `scene` over a duration, drawing
// both with the screen cut by a centred rectangle (a bar progress of
// midpoint (0.5, 0.5) and rate (1, 1)):
//   TransitionProgressOutIn: the new scene whole, the old one inside a
//     rectangle that shrinks from the whole screen to nothing;
//   TransitionProgressInOut: the old scene whole, the new one inside a
//     rectangle that grows from nothing to the whole screen.
// Given to Director::replaceScene. The old scene exits when the transition
// starts and the new one enters then; touches and keys are dropped while it
// runs; at its end the new scene becomes the running scene (not entered
// again) and the transition is released.
class TransitionProgress : public Scene {
 public:
  ~TransitionProgress() override;
  // The running scene (if any) is the old one; false for a null scene.
  bool initWithDuration(float duration, Scene* scene);

  Scene* getInScene() const { return m_inScene; }
  Scene* getOutScene() const { return m_outScene; }
  float getDuration() const { return m_duration; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  bool takesInput() const override { return false; }
  void update(float dt) override;
  void visit() override;

 protected:
  TransitionProgress() = default;
  // The scene drawn whole and the one drawn inside the rectangle.
  virtual Scene* wholeScene() const = 0;
  virtual Scene* clippedScene() const = 0;
  // The rectangle's side as a fraction of the screen's at progress t (0-1).
  virtual float clipFraction(float t) const = 0;

 private:
  Scene* m_inScene = nullptr;
  Scene* m_outScene = nullptr;
  float m_duration = 0;
  float m_elapsed = 0;
  bool m_handedOver = false;
};

class TransitionProgressOutIn : public TransitionProgress {
 public:
  // Null (logged) for a null scene.
  static TransitionProgressOutIn* create(float duration, Scene* scene);

 protected:
  Scene* wholeScene() const override { return getInScene(); }
  Scene* clippedScene() const override { return getOutScene(); }
  float clipFraction(float t) const override { return 1 - t; }
};

class TransitionProgressInOut : public TransitionProgress {
 public:
  static TransitionProgressInOut* create(float duration, Scene* scene);

 protected:
  Scene* wholeScene() const override { return getOutScene(); }
  Scene* clippedScene() const override { return getInScene(); }
  float clipFraction(float t) const override { return t; }
};

}  // namespace engine
