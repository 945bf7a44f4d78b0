#pragma once

#include <set>

#include "engine/scene/Layer.h"
#include "game/data/LevelInfoManager.h"

namespace Corvale {

class PicObject;

// Stand-in until the level scene lands. A world made here is the live level
// (getWorld) and answers what the board pictures read of it; its snapshot
// calls do nothing, and those of the result screen only count, for tests.
class GameWorld : public engine::Layer {
 public:
  enum GameStage {
    STAGE_NONE = 0,
    STAGE_LOADING = 1,
    STAGE_PLAYING = 2,
    STAGE_PAUSED = 3,
    STAGE_FINISHED = 4
  };

  // Becomes the live level.
  GameWorld();
  ~GameWorld() override;

  // The live level, or null.
  static GameWorld* getWorld() { return s_world; }
  // The chapter of the running level, 1 to 8; -1 before the first level.
  static int getBigLevel() { return m_bigLevelID; }
  LevelInfo::LevelType getLevelType() const { return m_levelType; }

  // Pictures in an animation, which touches ignore.
  void lockPicObj(PicObject* picture);
  void unlockPicObj(PicObject* picture);
  bool isObjLocked(PicObject* picture) const;

  void saveSnapshot() {}
  bool hasSnapshot() const { return false; }
  void deleteSnapShot() {}

  // The end-of-level snapshot of the result screen.
  static void saveSnapShotInEndFrame(GameStage stage, int kind, bool win, int experience, int coins,
                                     int grade);
  static bool haveSnapShotInEndFrame(int kind);
  static void deleteSnapShotInEndFrame(int kind);

  // Test seam: the calls the three above got, and the last kind.
  struct SnapshotCalls {
    int saves = 0;
    int queries = 0;
    int deletes = 0;
    int lastKind = -1;
  };
  static SnapshotCalls s_snapshotCalls;

  static GameWorld* s_world;
  static int m_bigLevelID;

 protected:
  LevelInfo::LevelType m_levelType = 0;

 private:
  std::set<PicObject*> m_lockedPics;
};

}  // namespace Corvale
