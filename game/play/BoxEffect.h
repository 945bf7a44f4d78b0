#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

class GameWorld;
class PicObject;

// An opening chest over its picture: once open it hands its content (0 coins,
// 1 time, 2 dirt, 3 bomb, 4 luck) to the world and removes itself.
class BoxEffect : public engine::Node, public engine::SignalReceiver {
 public:
  // Null for a big level without a colour.
  static BoxEffect* create(const engine::Point& point, PicObject* picture, GameWorld* world, int content);
  bool init(const engine::Point& point, PicObject* picture, GameWorld* world, int content);

  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  engine::Armature* getArmature() const { return m_armature; }
  bool isOpening(const PicObject* picture) const { return m_picture == picture; }

 private:
  GameWorld* m_world = nullptr;
  engine::Armature* m_armature = nullptr;
  PicObject* m_picture = nullptr;
  int m_content = 0;
};

}  // namespace Corvale
