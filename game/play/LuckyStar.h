#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

// A lucky bean bursting into stars; its children leave when the burst is
// over and the empty node stays with its parent.
class LuckyStar : public engine::Node, public engine::SignalReceiver {
 public:
  // The float is not used.
  static LuckyStar* create(const engine::Point& point, float);
  bool init(const engine::Point& point, float);

  void animationSwitchEvent(engine::Armature* armature, engine::MovementEventType kind,
                            const std::string& name);
};

}  // namespace Corvale
