#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

class GameEffectDelegate;

// A small counter animation that tells its delegate "CounterEffect" when it
// is over; its armature leaves then.
class CounterEffect : public engine::Node, public engine::SignalReceiver {
 public:
  static CounterEffect* create(const engine::Point& point, GameEffectDelegate* delegate);
  bool init(const engine::Point& point, GameEffectDelegate* delegate);

  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  engine::Armature* getArmature() const { return m_armature; }

 private:
  GameEffectDelegate* m_delegate = nullptr;
  engine::Armature* m_armature = nullptr;
};

}  // namespace Corvale
