// The level snapshots: "curlv" (and "edlv" for the endless mode) hold an
// interrupted board or the result screen's values, scrambled as the save file
// is. A file is read whole and checked into a record before the world is
// touched; a damaged one is kept aside and the level starts fresh.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/DamagedFile.h"
#include "framework/DeviceServices.h"
#include "framework/OctetsStream.h"
#include "framework/ProtocolException.h"
#include "framework/ScreenProfile.h"
#include "game/data/ByteHelper.h"
#include "game/data/LevelTalkInfo.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SaveFile.h"
#include "game/data/StoryManager.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"

namespace Corvale {

namespace {

constexpr int kSlotCount = 3;
// How far a turned picture may reach past its box of cells, in cells: the
// grid hit test looks no further.
constexpr float kReachCells = 1.5f;

bool inTutorial() {
  const StoryManager* story = StoryManager::getSingletonPtr();
  return story != nullptr && story->getMode() == STORY_MODE_TUTORIAL;
}

bool keepsNoSnapshot(LevelInfo::LevelType type) {
  return type == 4 || type == 7 || type == 8 || inTutorial();
}

std::string snapshotPath(bool endless) { return getUserDocFileName(endless ? "edlv" : "curlv"); }

void writeSnapshot(const std::string& path, const OctetsStream& stream) {
  if (getUserDocDirectory().empty()) return;
  const Octets& plain = stream;
  std::vector<unsigned char> scrambled = SaveFile::scramble(plain.begin(), plain.size());
  // No backup: the rename of the temporary over the file is atomic on its own.
  SaveFile::replace({path, std::string(), path + ".tmp", std::string()}, scrambled, nullptr);
}

struct PictureRecord {
  int cell = 0, width = 0, height = 0;
  float x = 0, y = 0, sizeWidth = 0, sizeHeight = 0, angle = 0;
  bool mirror = false;
  int id = 0;
};

// What a file holds, decoded and checked.
struct SnapshotRecord {
  int kind = 0;
  int chapter = 0;
  // Kind 1.
  int resultKind = 0;
  bool win = false;
  int experience = 0, coins = 0, grade = 0;
  // Kind 0.
  int currentStage = 0, maxStage = 0;
  std::vector<PictureRecord> pictures;
  float bossTimer = 0, timeLeft = 0;
  uint32_t coinsPicked = 0;
  int foundCount = 0, correctPicks = 0, randomBossId = -1, wrongTaps = 0;
  std::pair<std::string, int> slots[kSlotCount];
};

bool validBossId(int id) { return id == -1 || (id >= 1 && id <= 12) || (id >= 101 && id <= 107); }

const char* checkPicture(const PictureRecord& p, const GameWorld::SnapshotGrid& grid) {
  const int column = grid.width > 0 ? p.cell % grid.width : 0, row = grid.width > 0 ? p.cell / grid.width : 0;
  if (p.cell < 0 || p.width < 1 || p.height < 1 || column + p.width > grid.width ||
      row + p.height > grid.height)
    return "a picture's box lies outside the grid";
  if (p.id < 0 || p.id >= grid.pictureCount) return "a picture id is not in the picture table";
  for (float v : {p.x, p.y, p.sizeWidth, p.sizeHeight, p.angle})
    if (!std::isfinite(v)) return "a picture's place is not a finite number";
  if (p.sizeWidth <= 0 || p.sizeHeight <= 0) return "a picture's size is not above 0";
  const float a = p.angle * 3.14159265f / 180.0f;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const float halfW = 0.5f * (p.sizeWidth * c + p.sizeHeight * s);
  const float halfH = 0.5f * (p.sizeWidth * s + p.sizeHeight * c);
  const float cs = grid.cellSize, reach = kReachCells * cs;
  const float left = column * cs - reach, right = (column + p.width) * cs + reach;
  const float bottom = row * cs + grid.offsetY - reach, top = (row + p.height) * cs + grid.offsetY + reach;
  if (p.x - halfW <= left || p.x + halfW >= right || p.y - halfH <= bottom || p.y + halfH >= top)
    return "a turned picture reaches too far beyond its cells";
  return nullptr;
}

// Null, or why the stream is not a usable snapshot.
const char* decodeSnapshot(const OctetsStream& in, const GameWorld::SnapshotGrid& grid, SnapshotRecord& r) {
  int storedStage = 0;
  in >> r.kind >> r.chapter >> storedStage;
  if (r.kind != 0 && r.kind != 1) return "its kind is neither 0 nor 1";
  if (r.chapter < 1 || r.chapter > 8) return "its chapter is not 1 to 8";
  if (r.kind == 1) {
    in >> r.resultKind >> r.win >> r.experience >> r.coins >> r.grade;
    return nullptr;
  }
  int count = 0;
  in >> r.currentStage >> r.maxStage >> count;
  if (r.maxStage < 0 || r.currentStage < 0 || r.currentStage > r.maxStage) return "its stage is out of range";
  if (count < 0 || count > grid.width * grid.height) return "it holds more pictures than the grid has cells";
  r.pictures.resize(static_cast<std::size_t>(count));
  for (PictureRecord& p : r.pictures) {
    in >> p.cell >> p.width >> p.height >> p.x >> p.y >> p.sizeWidth >> p.sizeHeight >> p.angle >> p.mirror >>
        p.id;
    if (const char* why = checkPicture(p, grid)) return why;
  }
  int slots = 0;
  in >> r.bossTimer >> r.timeLeft >> r.coinsPicked >> r.foundCount >> r.correctPicks >> r.randomBossId >>
      r.wrongTaps >> slots;
  if (!std::isfinite(r.timeLeft) || !std::isfinite(r.bossTimer)) return "its time is not a finite number";
  if (!validBossId(r.randomBossId)) return "its random boss id is unknown";
  if (slots != kSlotCount) return "its goal slot count is not 3";
  for (auto& slot : r.slots) in >> slot.first >> slot.second;
  return nullptr;
}

// Reads and checks the file: false without a usable snapshot. A damaged file
// gets one error line and is moved aside, so it is never read again.
bool readSnapshot(const std::string& path, const GameWorld::SnapshotGrid& grid, SnapshotRecord& record) {
  std::vector<unsigned char> bytes;
  int error = 0;
  const SaveFile::ReadResult result = SaveFile::read(path, bytes, error);
  std::string damage = SaveFile::whyUnusable(result, error);
  if (result == SaveFile::ReadResult::Read) {
    std::vector<unsigned char> plain;
    const char* why = SaveFile::unscramble(bytes, plain);
    if (why == nullptr) {
      const OctetsStream stream(Octets(plain.data(), plain.size()));
      try {
        why = decodeSnapshot(stream, grid, record);
      } catch (const ProtocolException&) {
        why = "a read comes up short or a count does not fit";
      }
    }
    if (why != nullptr) damage = why;
  }
  if (damage.empty()) return result == SaveFile::ReadResult::Read;
  std::string aside;
  if (engine::moveDamagedFileAside(path, aside)) {
    ENGINE_LOG_ERROR("snapshot: %s is damaged (%s); kept as %s", path.c_str(), damage.c_str(), aside.c_str());
  } else {
    ENGINE_LOG_ERROR("snapshot: %s is damaged (%s) and cannot be moved aside", path.c_str(), damage.c_str());
  }
  return false;
}

PlayerRecord* playerRecord() { return PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr; }

}  // namespace

bool GameWorld::hasSnapshot(LevelInfo::LevelType type) {
  std::vector<unsigned char> bytes;
  int error = 0;
  return SaveFile::read(snapshotPath(type == 6), bytes, error) == SaveFile::ReadResult::Read;
}

void GameWorld::deleteSnapShot(LevelInfo::LevelType type) { std::remove(snapshotPath(type == 6).c_str()); }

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

void GameWorld::saveSnapShotInEndFrame(GameStage stage, int kind, bool win, int experience, int coins,
                                       int grade) {
  if (inTutorial()) return;
  OctetsStream out;
  out << 1 << m_bigLevelID << static_cast<int>(stage) << kind << win << experience << coins << grade;
  writeSnapshot(snapshotPath(kind == 1), out);
}

void GameWorld::saveSnapshot() {
  if (keepsNoSnapshot(m_levelType)) return;
  OctetsStream out;
  out << 0 << m_bigLevelID << static_cast<int>(m_stage) << m_currentStage << m_maxStage
      << static_cast<int>(m_pictures.size());
  for (PicObject* p : m_pictures) {
    const engine::Point& at = p->getHomePosition();
    const engine::Size& size = p->getDisplaySize();
    out << p->cellIndex << p->widthCells << p->heightCells << at.x << at.y << size.width << size.height
        << p->getAngle() << p->isFlipped() << (p->getInfo() != nullptr ? p->getInfo()->index : -1);
  }
  out << m_bossTimer << m_timeLeft << static_cast<uint32_t>(m_coinsPicked) << m_foundCount << m_correctPicks
      << m_randomBossId << m_wrongTaps << kSlotCount;
  for (const auto& slot : m_goals) out << slot.first << slot.second;
  writeSnapshot(snapshotPath(m_levelType == 6), out);
}

int GameWorld::getBigLevelFromSnapshot() {
  if (m_levelType == 7) return -1;
  SnapshotRecord record;
  if (!readSnapshot(snapshotPath(m_levelType == 6), snapshotGrid(), record)) return -1;
  m_bigLevelID = record.chapter;
  return record.chapter;
}

// From the world's size and cell size, which are known before the grid is built.
GameWorld::SnapshotGrid GameWorld::snapshotGrid() const {
  SnapshotGrid grid;
  if (m_cellSize > 0) {
    grid.width = static_cast<int>(m_worldSize.width / m_cellSize);
    grid.height = static_cast<int>(m_worldSize.height / m_cellSize);
  }
  grid.cellSize = static_cast<float>(m_cellSize);
  grid.offsetY = (spDPhoneSize.height - m_worldSize.height) * 0.5f;
  const PicInfoManager* table = PicInfoManager::getSingletonPtr();
  grid.pictureCount = table != nullptr ? static_cast<int>(table->getPicInfoArray().size()) : 0;
  return grid;
}

bool GameWorld::loadSnapshot() {
  m_cells.assign(static_cast<std::size_t>(std::max(0, getGridWidth() * getGridHeight())), nullptr);
  PicInfoManager* table = PicInfoManager::getSingletonPtr();
  const std::string path = snapshotPath(m_levelType == 6);
  SnapshotRecord r;
  if (!readSnapshot(path, snapshotGrid(), r)) return false;
  // Interpreted only now that it is whole: it is never read twice.
  std::remove(path.c_str());
  ENGINE_LOG_INFO("snapshot: %s read and deleted", path.c_str());
  m_bigLevelID = r.chapter;
  if (r.kind == 1) {
    m_stage = STAGE_FINISHED;
    if (PlayerRecord* record = playerRecord()) record->fromSnapshot = true;
    goToEndFrame(r.resultKind, r.win, r.experience, r.coins, r.grade);
    return true;
  }
  if (r.pictures.empty()) return false;
  std::vector<int> packs;
  for (const PictureRecord& p : r.pictures) {
    putBox(p.cell, engine::Size(p.width, p.height), engine::Point(p.x, p.y),
           engine::Size(p.sizeWidth, p.sizeHeight), p.angle, p.mirror, p.id);
    const PicInfo* kind = table->getPicInfo(p.id);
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
  bool open = false;
  for (int i = 0; i < kSlotCount; ++i) {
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
  if (m_levelType == 6)
    if (const PlayerRecord* record = playerRecord())
      if (m_timeLeft > record->endlessMaxTime) m_timeLeft = record->endlessMaxTime;
  ENGINE_LOG_INFO("snapshot: restored %zu pictures, stage %d of %d, %.1f s left", m_pictures.size(),
                  m_currentStage, m_maxStage, m_timeLeft);
  if (m_currentStage < m_maxStage) {
    // Saved between a stage's last find and the next goals: open them now.
    if (!open) getRandomObjective(true, _getStartObjectives(m_maxStage - m_currentStage));
    if (m_randomBossId != -1) createRandomAppearBossFromSnapshot();
    return true;
  }
  initScrollView();
  preGameFinish(true);
  return true;
}

}  // namespace Corvale
