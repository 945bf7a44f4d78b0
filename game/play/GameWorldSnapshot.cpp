// The level snapshots: "curlv" (and "edlv" for the endless mode) hold an
// interrupted board or the result screen's values, scrambled as the save file
// is. A file is read whole and checked into a record before the world is
// touched; a damaged one is kept aside and the level starts fresh.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/DeviceServices.h"
#include "framework/OctetsStream.h"
#include "framework/ScreenProfile.h"
#include "game/data/LevelTalkInfo.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SaveFile.h"
#include "game/data/StoryManager.h"
#include "game/play/GameWorld.h"
#include "game/play/LevelSnapshot.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"

namespace Corvale {

namespace {

// Saves an interrupted board or a pending result to disk and brings it back on the next start.
// Both kinds of save fill a LevelSnapshot and pass through writeSnapshot; its kind field, 0 for a
// board and 1 for a result, tells loadSnapshot what to do with it. loadSnapshot deletes the file
// once the record is read, then either opens the end frame or lets restoreSnapshot put the
// pictures back first and the counters and goals after them. One file serves both kinds, so a
// later save replaces an earlier one.
bool inTutorial() {
  const StoryManager* story = StoryManager::getSingletonPtr();
  return story != nullptr && story->getMode() == STORY_MODE_TUTORIAL;
}

// Asked for board saves alone. The end-frame methods test inTutorial only, so the level types
// listed here do not stop a result from being written.
bool keepsNoSnapshot(LevelInfo::LevelType type) {
  return type == 4 || type == 7 || type == 8 || inTutorial();
}

std::string snapshotPath(bool endless) { return getUserDocFileName(endless ? "edlv" : "curlv"); }

void writeSnapshot(const std::string& path, const LevelSnapshot& snapshot) {
  // Without a document directory the save is dropped silently; callers get no result to check.
  if (getUserDocDirectory().empty()) return;
  OctetsStream stream;
  encodeLevelSnapshot(snapshot, stream);
  const Octets& plain = stream;
  std::vector<unsigned char> scrambled = SaveFile::scramble(plain.begin(), plain.size());
  // No backup: the rename of the temporary over the file is atomic on its own.
  SaveFile::replace({path, std::string(), path + ".tmp", std::string()}, scrambled, nullptr);
}

PlayerRecord* playerRecord() { return PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr; }

}  // namespace

// True means the file could be read, not that its record is valid: the bytes are discarded here,
// and loadSnapshot may still refuse them.
bool GameWorld::hasSnapshot(LevelInfo::LevelType type) {
  std::vector<unsigned char> bytes;
  int error = 0;
  return SaveFile::read(snapshotPath(type == 6), bytes, error) == SaveFile::ReadResult::Read;
}

void GameWorld::deleteSnapShot(LevelInfo::LevelType type) { std::remove(snapshotPath(type == 6).c_str()); }

// The argument is a result kind, not a level type: kind 1 here and type 6 in hasSnapshot both lead
// to "edlv".
bool GameWorld::haveSnapShotInEndFrame(int kind) {
  if (inTutorial()) return false;
  std::vector<unsigned char> bytes;
  int error = 0;
  return SaveFile::read(snapshotPath(kind == 1), bytes, error) == SaveFile::ReadResult::Read;
}

void GameWorld::deleteSnapShotInEndFrame(int kind) {
  if (inTutorial()) return;
  std::remove(snapshotPath(kind == 1).c_str());
}

// The kind argument goes into resultKind, while the record's own kind is set to 1 to mark a
// result. The board fields keep their defaults, since loadSnapshot hands a result to the end frame
// before it would look at them.
void GameWorld::saveSnapShotInEndFrame(GameStage stage, int kind, bool win, int experience, int coins,
                                       int grade) {
  if (inTutorial()) return;
  LevelSnapshot snapshot;
  snapshot.kind = 1;
  snapshot.chapter = m_bigLevelID;
  snapshot.stage = static_cast<int>(stage);
  snapshot.resultKind = kind;
  snapshot.win = win;
  snapshot.experience = experience;
  snapshot.coins = coins;
  snapshot.grade = grade;
  writeSnapshot(snapshotPath(kind == 1), snapshot);
}

void GameWorld::captureSnapshot(LevelSnapshot& s) const {
  s.kind = 0;
  s.chapter = m_bigLevelID;
  s.stage = static_cast<int>(m_stage);
  s.currentStage = m_currentStage;
  s.maxStage = m_maxStage;
  s.pictures.clear();
  s.pictures.reserve(m_pictures.size());
  for (const PicObject* p : m_pictures) {
    const engine::Point& at = p->getHomePosition();
    const engine::Size& size = p->getDisplaySize();
    // The values are matched to SnapshotPicture by position, so this order must follow its fields.
    // A picture without info is stored with id -1.
    s.pictures.push_back({p->cellIndex, p->widthCells, p->heightCells, at.x, at.y, size.width, size.height,
                          p->getAngle(), p->isFlipped(), p->getInfo() != nullptr ? p->getInfo()->index : -1});
  }
  s.bossTimer = m_bossTimer;
  s.timeLeft = m_timeLeft;
  s.coinsPicked = static_cast<uint32_t>(m_coinsPicked);
  s.foundCount = m_foundCount;
  s.correctPicks = m_correctPicks;
  s.randomBossId = m_randomBossId;
  s.wrongTaps = m_wrongTaps;
  for (int i = 0; i < LevelSnapshot::kSlotCount; ++i) s.slots[i] = m_goals[i];
}

void GameWorld::saveSnapshot() {
  if (keepsNoSnapshot(m_levelType)) return;
  LevelSnapshot snapshot;
  captureSnapshot(snapshot);
  writeSnapshot(snapshotPath(m_levelType == 6), snapshot);
}

// Reads the record but leaves the file in place, so loadSnapshot can still restore it afterwards.
// On success m_bigLevelID changes too; on -1 it keeps its value.
int GameWorld::getBigLevelFromSnapshot() {
  if (m_levelType == 7) return -1;
  LevelSnapshot record;
  if (!readLevelSnapshot(snapshotPath(m_levelType == 6), snapshotGrid(), record)) return -1;
  m_bigLevelID = record.chapter;
  return record.chapter;
}

// From the world's size and cell size, which are known before the grid is built.
SnapshotGrid GameWorld::snapshotGrid() const {
  const PicInfoManager* table = PicInfoManager::getSingletonPtr();
  return snapshotGridFor(m_worldSize.width, m_worldSize.height, m_cellSize, spDPhoneSize.height,
                         table != nullptr ? static_cast<int>(table->getPicInfoArray().size()) : 0);
}

bool GameWorld::loadSnapshot() {
  // Done before the read, so the grid is empty even when no snapshot is found. The max keeps a
  // negative product from turning into a huge unsigned size.
  m_cells.assign(static_cast<std::size_t>(std::max(0, getGridWidth() * getGridHeight())), nullptr);
  const std::string path = snapshotPath(m_levelType == 6);
  LevelSnapshot r;
  if (!readLevelSnapshot(path, snapshotGrid(), r)) return false;
  // Interpreted only now that it is whole: it is never read twice.
  std::remove(path.c_str());
  ENGINE_LOG_INFO("snapshot: %s read and deleted", path.c_str());
  m_bigLevelID = r.chapter;
  if (r.kind == 1) {
    // With the stage finished, the touch handlers and storyCheckAfterRemoval leave the level alone
    // while the end frame is up.
    m_stage = STAGE_FINISHED;
    if (PlayerRecord* record = playerRecord()) record->fromSnapshot = true;
    goToEndFrame(r.resultKind, r.win, r.experience, r.coins, r.grade);
    return true;
  }
  // The file is already gone here, so a refusal cannot be retried.
  if (!restoreSnapshot(r)) return false;
  // Stages remain, say 2 of 3, so play goes on, with the random boss recreated if one was
  // recorded. At 3 of 3 the board was saved after its last stage, and the level goes on to its
  // winning finish below.
  if (m_currentStage < m_maxStage) {
    if (m_randomBossId != -1) createRandomAppearBossFromSnapshot();
    return true;
  }
  initScrollView();
  preGameFinish(true);
  return true;
}

// Returns false on a record without pictures before it has changed anything. Otherwise the
// pictures are placed first, then the counters are overwritten, then the goals are set.
bool GameWorld::restoreSnapshot(const LevelSnapshot& r) {
  if (r.pictures.empty()) return false;
  PicInfoManager* table = PicInfoManager::getSingletonPtr();
  std::vector<int> packs;
  for (const SnapshotPicture& p : r.pictures) {
    putBox(p.cell, engine::Size(p.width, p.height), engine::Point(p.x, p.y),
           engine::Size(p.sizeWidth, p.sizeHeight), p.angle, p.mirror, p.id);
    const PicInfo* kind = table->getPicInfo(p.id);
    // Gathers each ordinary pack once for the texture call below: pictures from packs 5, 2 and 5
    // give the list 2, 5. Unknown kinds, special kinds and special packs add nothing.
    if (kind == nullptr || kind->isSpecial() || kind->packId < 0 || table->isSpecial(kind->packId)) continue;
    if (std::find(packs.begin(), packs.end(), kind->packId) == packs.end()) packs.push_back(kind->packId);
  }
  std::sort(packs.begin(), packs.end());
  table->initLimitTextureWithCurrentIDArray(packs);
  m_currentStage = r.currentStage;
  m_maxStage = r.maxStage;
  m_bossTimer = r.bossTimer;
  m_timeLeft = r.timeLeft;
  m_coinsPicked = static_cast<int>(r.coinsPicked);
  m_foundCount = r.foundCount;
  m_correctPicks = r.correctPicks;
  m_randomBossId = r.randomBossId;
  m_wrongTaps = r.wrongTaps;
  // Becomes true when at least one slot still wants a picture, as with counts 0, 2, 0. If it stays
  // false and stages remain, the end of this method opens new goals; at stage 2 of 5 it asks for
  // the start objectives of 3 stages.
  bool open = false;
  for (int i = 0; i < LevelSnapshot::kSlotCount; ++i) {
    setObjective(i, r.slots[i].first, r.slots[i].second);
    if (r.slots[i].second > 0) open = true;
  }
  // The story's goals follow the slots, so the goals and the HUD agree.
  if (m_levelType == 5)
    if (StoryManager* story = StoryManager::getSingletonPtr())
      if (Story* entry = story->getCurrentGoal())
        for (StoryGoal& goal : entry->goals)
          for (const auto& slot : r.slots)
            if (!slot.first.empty() && slot.first == goal.tag) goal.count = slot.second;
  // The saved time may not exceed the record's maximum: 95 seconds against a maximum of 90 become
  // 90. Without a player record the saved time stands.
  if (m_levelType == 6)
    if (const PlayerRecord* record = playerRecord())
      if (m_timeLeft > record->endlessMaxTime) m_timeLeft = record->endlessMaxTime;
  ENGINE_LOG_INFO("snapshot: restored %zu pictures, stage %d of %d, %.1f s left", m_pictures.size(),
                  m_currentStage, m_maxStage, m_timeLeft);
  // Saved between a stage's last find and the next goals: open them now.
  if (!open && m_currentStage < m_maxStage)
    getRandomObjective(true, _getStartObjectives(m_maxStage - m_currentStage));
  return true;
}

}  // namespace Corvale
