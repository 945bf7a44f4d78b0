#include "game/play/GameWorld.h"

namespace Corvale {

GameWorld* GameWorld::s_world = nullptr;
int GameWorld::m_bigLevelID = -1;
GameWorld::SnapshotCalls GameWorld::s_snapshotCalls;

GameWorld::GameWorld() { s_world = this; }

GameWorld::~GameWorld() {
  if (s_world == this) s_world = nullptr;
}

void GameWorld::lockPicObj(PicObject* picture) {
  if (picture != nullptr) m_lockedPics.insert(picture);
}

void GameWorld::unlockPicObj(PicObject* picture) { m_lockedPics.erase(picture); }

bool GameWorld::isObjLocked(PicObject* picture) const { return m_lockedPics.count(picture) != 0; }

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
