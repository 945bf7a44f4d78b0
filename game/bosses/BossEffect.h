#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace Corvale {

class BossDelegate;
class GameWorld;

// A level's boss: a node on the world layer that attacks on the world's
// timing. The bosses derive from it; the base attacks with nothing.
class BossEffect : public engine::Node {
 public:
  // Animates the running attack, every frame.
  virtual void play(float dt);
  // Non-zero when the boss takes the touch (board points).
  virtual int onTouchUp(const engine::Point& point);
  virtual int onTouchDown(const engine::Point& point);
  virtual int onTouchMove(const engine::Point& point);
  // Starts an attack.
  virtual void reset();
  virtual bool initWithWorld(GameWorld* world);
  virtual void pause();
  virtual void resume();
  // Prepare attack n's duration and strength.
  virtual void changeLastTime(int n);
  // Whole seconds before attack n.
  virtual int getCoolDownTime(int n);
  virtual void changeDisturbValue(int n);

  // 0 single player.
  void setBossMode(int mode) { m_bossMode = mode; }
  int getBossMode() const { return m_bossMode; }
  void setDelegate(BossDelegate* delegate) { m_delegate = delegate; }
  BossDelegate* getDelegate() const { return m_delegate; }

 protected:
  GameWorld* m_world = nullptr;
  BossDelegate* m_delegate = nullptr;
  int m_bossMode = 0;
  bool m_paused = false;
};

// Makes the bosses. Stand-in until the bosses land: no boss is made.
class BossFactory {
 public:
  // The chapter's boss; z is the order on the world layer.
  static BossEffect* createBossEffectWithLevelType(int chapter, GameWorld* world, int& z);
  // A boss by icon id (1 to 12, 101 to 107); null, logged, for another id.
  static BossEffect* createBossEffectWithIconType(int id, GameWorld* world, int& z);
};

}  // namespace Corvale
