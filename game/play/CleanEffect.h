#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

// The broom's sweep: a hidden smog times the broom, whose frame 71 ends the
// dirt. A finished sweep leaves its layer 0.02 s after its end.
class CleanEffect : public engine::Node, public engine::SignalReceiver {
 public:
  // owner: the layer told of the sweep (the level's world for this class).
  static CleanEffect* create(engine::Node* owner, const engine::Point& point);
  bool init(engine::Node* owner, const engine::Point& point);

  virtual void animationEnd();
  virtual void dirtEnd();
  void update(float dt) override;

  void animationSmogEvent(engine::Armature* armature, engine::MovementEventType kind,
                          const std::string& name);
  void animationCleanEvent(engine::Armature* armature, engine::MovementEventType kind,
                           const std::string& name);

  bool isBroomStarted() const { return m_broomStarted; }
  bool isDirtEnded() const { return m_dirtEnded; }
  const engine::Point& getPoint() const { return m_point; }

 protected:
  engine::Node* getOwner() const { return m_owner; }

 private:
  void playCleanAnimation();
  void leave(float);

  engine::Armature* m_smog = nullptr;
  engine::Armature* m_broom = nullptr;
  bool m_broomStarted = false;
  bool m_dirtEnded = false;
  engine::Node* m_owner = nullptr;
  engine::Point m_point;
};

}  // namespace Corvale
