#pragma once

#include <string>

#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

class GameWorld;
class PicObject;

// The eye's ring spun over a goal picture, which wiggles for ever.
class EyePicObjDownEffect : public engine::Node, public engine::SignalReceiver {
 public:
  static EyePicObjDownEffect* create(GameWorld* world, PicObject* picture);
  bool init(GameWorld* world, PicObject* picture);
};

// The eye lifting a goal picture out; when it is done it hands over to the
// ring and stays on its last frame.
class EyePicObjUpEffect : public engine::Node, public engine::SignalReceiver {
 public:
  static EyePicObjUpEffect* create(GameWorld* world, PicObject* picture);
  bool init(GameWorld* world, PicObject* picture);

  void animationEndEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  EyePicObjDownEffect* getDownEffect() const { return m_downEffect; }

 private:
  PicObject* m_picture = nullptr;
  GameWorld* m_world = nullptr;
  EyePicObjDownEffect* m_downEffect = nullptr;
};

}  // namespace Corvale
