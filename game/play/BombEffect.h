#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace Corvale {

class GameWorld;
class MyArmature;
class PicObject;

// A bomb: it fizzes, explodes, takes its picture off the board at the end of
// its first cycle and lingers until its fade runs out (also while paused),
// then tells the world, which removes it.
class BombEffect : public engine::Node, public engine::SignalReceiver {
 public:
  // kind is accepted and not used. Null for a big level without a colour.
  static BombEffect* create(const engine::Point& point, float seconds, PicObject* picture, GameWorld* world,
                            float angle, int kind);
  // A free-standing bomb; null for a colour outside 1..3.
  static BombEffect* create(const engine::Point& point, float seconds, float angle, int colour);
  bool init(const engine::Point& point, float seconds, PicObject* picture, GameWorld* world, float angle,
            int kind);
  bool init(const engine::Point& point, float seconds, float angle, int colour);

  void pause();
  void resume();
  // The bomb vanishes at once.
  void endPlay();

  const engine::Point& getPoint() const { return m_position; }
  PicObject* getPicture() const { return m_picture; }
  void forgetPicture() { m_picture = nullptr; }
  MyArmature* getArmature() const { return m_armature; }

  void animationBombEvent(engine::Armature* armature, engine::MovementEventType kind,
                          const std::string& name);
  void playClick();
  void playExplode();
  void endOver(float);

 private:
  bool createBombFormColor(int colour, float seconds, const engine::Point& point, float angle);

  engine::Point m_position;
  GameWorld* m_world = nullptr;
  MyArmature* m_armature = nullptr;
  PicObject* m_picture = nullptr;
  bool m_storyTold = false;
};

}  // namespace Corvale
