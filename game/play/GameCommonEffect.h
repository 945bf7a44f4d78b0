#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Node.h"

namespace Corvale {

class GameEffectDelegate;

// The base of the level's staged overlays: it can receive armature movement
// events, holds the listener told by name when a stage is over, and removes
// itself a moment after its last stage.
class GameCommonEffect : public engine::Node, public engine::SignalReceiver {
 public:
  // Not owned.
  void setDelegate(GameEffectDelegate* delegate) { m_delegate = delegate; }
  GameEffectDelegate* getDelegate() const { return m_delegate; }

  // Removes the overlay 0.02 s later, outside the armature callback that
  // ended it; calls before then change nothing.
  void preEndEffect();
  // Removes the overlay from its parent, its actions and schedules with it.
  void endRemove(float dt);

 protected:
  GameEffectDelegate* m_delegate = nullptr;
};

}  // namespace Corvale
