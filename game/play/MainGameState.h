#pragma once

#include "engine/scene/Layer.h"
#include "game/data/LevelInfoManager.h"

namespace engine {
class Scene;
}

namespace Corvale {

class GameWorld;

// The scene layer of a single-player level: it makes the level's world.
class MainGameState : public engine::Layer {
 public:
  // Modes: 9 the tutorial, 6 the endless mode, any other the story level
  // where the player record stands. The scene stays empty when no world can
  // be made.
  static engine::Scene* scene(int mode);
  static MainGameState* create(int mode);
  virtual bool init(int mode);

  // The type of a node, as the level table gives it unless a run overrides it.
  static LevelInfo::LevelType levelTypeOf(int chapter, int node);
  // -1: no override.
  static void setLevelTypeOverride(int type) { s_typeOverride = type; }
  static int getLevelTypeOverride() { return s_typeOverride; }
  // The chapter width factors, chapters 1 to 8.
  static float widthFactorOf(int chapter);

  GameWorld* getWorld() const { return m_world; }

 private:
  GameWorld* m_world = nullptr;
  static int s_typeOverride;
};

}  // namespace Corvale
