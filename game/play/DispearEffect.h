#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

// The puff where a picture vanishes: its armature leaves when its movement
// completes; the empty node stays with its parent.
class DispearEffect : public engine::Node, public engine::SignalReceiver {
 public:
  static DispearEffect* create(const engine::Point& point);
  bool init(const engine::Point& point);

  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  engine::Armature* getArmature() const { return m_armature; }

 private:
  engine::Armature* m_armature = nullptr;
};

}  // namespace Corvale
