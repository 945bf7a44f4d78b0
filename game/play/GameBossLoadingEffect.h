#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/effects/ArmatureAnimation.h"
#include "game/play/GameCommonEffect.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

namespace Corvale {

class GameWorld;

// The versus intro: two opponents facing each other on their name plates,
// then the spatula, the "VS" writing and the fire. It tells nobody and stays
// until its owner removes it. Ids are character ids: the player's character
// or a boss (1 to 12) or a side-map boss (101 to 108).
class GameBossLoadingEffect : public GameCommonEffect {
 public:
  static GameBossLoadingEffect* create(int leftId, int rightId, bool leftIsPlayer, bool online,
                                       GameWorld* world);
  // Ids 0 and 1, not online, no world.
  static GameBossLoadingEffect* create() { return create(0, 1, false, false, nullptr); }
  virtual bool init(int leftId, int rightId, bool leftIsPlayer, bool online, GameWorld* world);
  bool init() override { return init(0, 1, false, false, nullptr); }

  void update(float dt) override;
  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  void playFireAppearedSound();

  int getPhase() const { return m_phase; }
  engine::Sprite* getHolder(bool left) const { return left ? m_leftHolder : m_rightHolder; }
  engine::Armature* getSpatula() const { return m_spatula; }
  engine::Armature* getWriting() const { return m_writing; }
  engine::Armature* getFire() const { return m_fire; }

 private:
  void createBoss(int leftId, int rightId);
  void createMultiPlayBoss(int leftId, int rightId);
  void createHolders(int leftId, int rightId, float height);
  void createBossById(int id, bool left);
  void playAnimation();
  // A frame of more than 0.5 s at the start of a wait does not count.
  bool skipsFrame(float dt) const;

  GameWorld* m_world = nullptr;
  int m_phase = 0;
  float m_phaseTime = 0;
  bool m_leftIsPlayer = false;
  engine::Armature* m_spatula = nullptr;
  engine::Armature* m_writing = nullptr;
  engine::Armature* m_fire = nullptr;
  engine::Sprite* m_leftHolder = nullptr;
  engine::Sprite* m_rightHolder = nullptr;
};

// A boss picture by id, its shown size kept in m_bossSize.
class loadingBoss {
 public:
  // Null, m_bossSize unchanged, for 0, negative ids and 13 or more.
  static engine::Node* create(int id);
  static engine::Size m_bossSize;
};

}  // namespace Corvale
