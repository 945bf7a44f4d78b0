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

// The colour (1..3) of the dirt, bombs and chests of a big level; 0 outside 1..8.
int effectColorOfBigLevel(int bigLevel);

// A dirt blot: it splashes over a picture, takes it off the board and smears
// the view until its fade runs out, then tells the world, which removes it.
// Free-standing (no world, no picture) it tells nobody and stays, invisible,
// until its owner removes it.
class ShitEffect : public engine::Node, public engine::SignalReceiver {
 public:
  // Null for a big level without a colour.
  static ShitEffect* create(const engine::Point& point, float seconds, PicObject* picture, GameWorld* world);
  // Null for a colour outside 1..3.
  static ShitEffect* create(const engine::Point& point, float seconds, int colour);
  bool init(const engine::Point& point, float seconds, PicObject* picture, GameWorld* world);
  bool init(const engine::Point& point, float seconds, int colour);

  void pause();
  void resume();
  // The blot vanishes at once.
  void endPlay();

  const engine::Point& getPoint() const { return m_position; }
  PicObject* getPicture() const { return m_picture; }
  // The picture is left to the caller (the world's early end).
  void forgetPicture() { m_picture = nullptr; }
  MyArmature* getArmature() const { return m_armature; }

  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  void endOver(float);

 private:
  bool createArmatureFromColor(int colour);

  engine::Point m_position;
  GameWorld* m_world = nullptr;
  MyArmature* m_armature = nullptr;
  float m_duration = 0;
  PicObject* m_picture = nullptr;
};

}  // namespace Corvale
