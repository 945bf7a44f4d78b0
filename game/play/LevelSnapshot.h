#pragma once

// The stored form of a level snapshot ("curlv", "edlv"): the record a file
// decodes to, its encoding, and the checks that make a decoded record safe to
// rebuild a board from. Nothing here touches a world.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvale {

class OctetsStream;

// The grid and picture table a stored board is checked against.
struct SnapshotGrid {
  int width = 0, height = 0;
  float cellSize = 1, offsetY = 0;
  int pictureCount = 0;
};

// The grid of a world of that size and cell size, centred on the play field
// of `fieldHeight` points.
SnapshotGrid snapshotGridFor(float worldWidth, float worldHeight, int cellSize, float fieldHeight,
                             int pictureCount);

struct SnapshotPicture {
  int cell = 0, width = 0, height = 0;
  float x = 0, y = 0, sizeWidth = 0, sizeHeight = 0, angle = 0;
  bool mirror = false;
  int id = 0;
  bool operator==(const SnapshotPicture& o) const;
};

struct LevelSnapshot {
  static constexpr int kSlotCount = 3;
  int kind = 0;  // 0 in-level, 1 end of level
  int chapter = 0;
  int stage = 0;  // the writer's game stage; never used when read
  // Kind 1.
  int resultKind = 0;
  bool win = false;
  int experience = 0, coins = 0, grade = 0;
  // Kind 0.
  int currentStage = 0, maxStage = 0;
  std::vector<SnapshotPicture> pictures;
  float bossTimer = 0, timeLeft = 0;
  uint32_t coinsPicked = 0;
  int foundCount = 0, correctPicks = 0, randomBossId = -1, wrongTaps = 0;
  std::pair<std::string, int> slots[kSlotCount];
  bool operator==(const LevelSnapshot& o) const;
};

// The stored layout, field by field.
void encodeLevelSnapshot(const LevelSnapshot& snapshot, OctetsStream& out);
// Null, or why the stream is not a usable snapshot against `grid`. A short
// read throws ProtocolException.
const char* decodeLevelSnapshot(const OctetsStream& in, const SnapshotGrid& grid, LevelSnapshot& snapshot);
// Reads, unscrambles and checks the file: false without a usable snapshot. A
// damaged file gets one error line and is moved aside, so it is never read
// again; a missing or empty one is simply none.
bool readLevelSnapshot(const std::string& path, const SnapshotGrid& grid, LevelSnapshot& snapshot);

}  // namespace Corvale
