#include "game/play/GameWorld.h"

namespace Corvale {

GameWorld* GameWorld::s_world = nullptr;
GameWorld::SnapshotCalls GameWorld::s_snapshotCalls;

void GameWorld::saveSnapShotInEndFrame(GameStage, int kind, bool, int, int, int) {
  ++s_snapshotCalls.saves;
  s_snapshotCalls.lastKind = kind;
}

bool GameWorld::haveSnapShotInEndFrame(int kind) {
  ++s_snapshotCalls.queries;
  s_snapshotCalls.lastKind = kind;
  return false;
}

void GameWorld::deleteSnapShotInEndFrame(int kind) {
  ++s_snapshotCalls.deletes;
  s_snapshotCalls.lastKind = kind;
}

}  // namespace Corvale
