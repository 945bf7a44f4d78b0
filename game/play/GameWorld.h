#pragma once

#include "engine/scene/Layer.h"

namespace Corvale {

// Stand-in until the level scene lands: no level is ever live, and the
// snapshot calls of the result screen do nothing but count, for tests.
class GameWorld : public engine::Layer {
 public:
  enum GameStage {
    STAGE_NONE = 0,
    STAGE_LOADING = 1,
    STAGE_PLAYING = 2,
    STAGE_PAUSED = 3,
    STAGE_FINISHED = 4
  };

  // The live level, or null.
  static GameWorld* getWorld() { return s_world; }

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
};

}  // namespace Corvale
