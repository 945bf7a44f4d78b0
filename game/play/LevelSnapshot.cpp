/*
 * Writes a level snapshot to a stream and reads it back, refusing a decoded record that could not
 * describe a board on the given grid. Reading runs from readLevelSnapshot, which loads and
 * unscrambles the file, through decodeLevelSnapshot, which sends each picture to checkPicture and
 * stops at the first reason for refusal. Those reasons end up in one string that decides whether
 * the file is logged and moved aside. The encoder writes bare values, so it and the decoder must
 * keep the same fields in the same order.
 */
#include "game/play/LevelSnapshot.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/DamagedFile.h"
#include "framework/OctetsStream.h"
#include "framework/ProtocolException.h"
#include "game/data/SaveFile.h"

namespace Corvale {

namespace {

// How far a turned picture may reach past its box of cells, in cells: the
// grid hit test looks no further.
constexpr float kReachCells = 1.5f;

// -1 is the value a fresh LevelSnapshot carries, so it has to pass beside the two id ranges; 0 and
// 13 to 100 are refused.
bool validBossId(int id) { return id == -1 || (id >= 1 && id <= 12) || (id >= 101 && id <= 107); }

// Returns null for a usable picture, else the first reason found. The box test comes first, so the
// later geometry works with a column and row known to lie inside the grid.
const char* checkPicture(const SnapshotPicture& p, const SnapshotGrid& grid) {
  // Cells are numbered row by row: on a grid 10 wide, cell 23 is column 3, row 2. A width of 0
  // skips the division, and the box test then refuses the picture because no room is left.
  const int column = grid.width > 0 ? p.cell % grid.width : 0, row = grid.width > 0 ? p.cell / grid.width : 0;
  // Compared as room left, so that no width of the file can overflow a sum.
  if (p.cell < 0 || p.width < 1 || p.height < 1 || p.width > grid.width - column ||
      p.height > grid.height - row)
    return "a picture's box lies outside the grid";
  if (p.id < 0 || p.id >= grid.pictureCount) return "a picture id is not in the picture table";
  // This must precede the comparisons below: a NaN makes each of them false and would pass as a
  // good value.
  for (float v : {p.x, p.y, p.sizeWidth, p.sizeHeight, p.angle})
    if (!std::isfinite(v)) return "a picture's place is not a finite number";
  if (p.sizeWidth <= 0 || p.sizeHeight <= 0) return "a picture's size is not above 0";
  const float a = p.angle * 3.14159265f / 180.0f;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  // Half the upright box around the turned picture, with x and y taken as its centre. A 100 by 40
  // picture turned by 90 degrees has c = 0 and s = 1, which gives halfW 20 and halfH 50.
  const float halfW = 0.5f * (p.sizeWidth * c + p.sizeHeight * s);
  const float halfH = 0.5f * (p.sizeWidth * s + p.sizeHeight * c);
  const float cs = grid.cellSize, reach = kReachCells * cs;
  // With cells of 20, a box of 2 columns from column 3 spans 60 to 100, so the picture must stay
  // strictly between 30 and 130. Only the vertical limits carry offsetY.
  const float left = column * cs - reach, right = (column + p.width) * cs + reach;
  const float bottom = row * cs + grid.offsetY - reach, top = (row + p.height) * cs + grid.offsetY + reach;
  if (p.x - halfW <= left || p.x + halfW >= right || p.y - halfH <= bottom || p.y + halfH >= top)
    return "a turned picture reaches too far beyond its cells";
  return nullptr;
}

}  // namespace

SnapshotGrid snapshotGridFor(float worldWidth, float worldHeight, int cellSize, float fieldHeight,
                             int pictureCount) {
  SnapshotGrid grid;
  // A cell size of 0 or less leaves a grid of 0 by 0, against which any stored picture is refused.
  // Otherwise the casts drop a partial cell at the edge: 650 / 40 gives 16 columns.
  if (cellSize > 0) {
    grid.width = static_cast<int>(worldWidth / cellSize);
    grid.height = static_cast<int>(worldHeight / cellSize);
  }
  grid.cellSize = static_cast<float>(cellSize);
  // Half the height left over, so a world of 800 on a field of 960 starts at 80; a world taller
  // than the field gives a negative offset.
  grid.offsetY = (fieldHeight - worldHeight) * 0.5f;
  grid.pictureCount = pictureCount;
  return grid;
}

// Floats are compared exactly, without tolerance, so angles of 0 and 360 count as different.
bool SnapshotPicture::operator==(const SnapshotPicture& o) const {
  return cell == o.cell && width == o.width && height == o.height && x == o.x && y == o.y &&
         sizeWidth == o.sizeWidth && sizeHeight == o.sizeHeight && angle == o.angle && mirror == o.mirror &&
         id == o.id;
}

bool LevelSnapshot::operator==(const LevelSnapshot& o) const {
  if (kind != o.kind || chapter != o.chapter || stage != o.stage) return false;
  // Only the fields that are stored for the kind take part: two end-of-level records are equal
  // whatever their pictures or timers hold.
  if (kind == 1)
    return resultKind == o.resultKind && win == o.win && experience == o.experience && coins == o.coins &&
           grade == o.grade;
  for (int i = 0; i < kSlotCount; ++i)
    if (slots[i] != o.slots[i]) return false;
  return currentStage == o.currentStage && maxStage == o.maxStage && pictures == o.pictures &&
         bossTimer == o.bossTimer && timeLeft == o.timeLeft && coinsPicked == o.coinsPicked &&
         foundCount == o.foundCount && correctPicks == o.correctPicks && randomBossId == o.randomBossId &&
         wrongTaps == o.wrongTaps;
}

void encodeLevelSnapshot(const LevelSnapshot& s, OctetsStream& out) {
  out << s.kind << s.chapter << s.stage;
  if (s.kind == 1) {
    out << s.resultKind << s.win << s.experience << s.coins << s.grade;
    return;
  }
  // The picture count goes ahead of the pictures because the decoder sizes its vector from it.
  out << s.currentStage << s.maxStage << static_cast<int>(s.pictures.size());
  for (const SnapshotPicture& p : s.pictures)
    out << p.cell << p.width << p.height << p.x << p.y << p.sizeWidth << p.sizeHeight << p.angle << p.mirror
        << p.id;
  out << s.bossTimer << s.timeLeft << s.coinsPicked << s.foundCount << s.correctPicks << s.randomBossId
      << s.wrongTaps << LevelSnapshot::kSlotCount;
  for (const auto& slot : s.slots) out << slot.first << slot.second;
}

// Fills the record while it reads, so after a refusal or an exception it may be partly
// overwritten; use it only when the result is null.
const char* decodeLevelSnapshot(const OctetsStream& in, const SnapshotGrid& grid, LevelSnapshot& r) {
  in >> r.kind >> r.chapter >> r.stage;
  if (r.kind != 0 && r.kind != 1) return "its kind is neither 0 nor 1";
  if (r.chapter < 1 || r.chapter > 8) return "its chapter is not 1 to 8";
  if (r.kind == 1) {
    in >> r.resultKind >> r.win >> r.experience >> r.coins >> r.grade;
    return nullptr;
  }
  int count = 0;
  in >> r.currentStage >> r.maxStage >> count;
  if (r.maxStage < 0 || r.currentStage < 0 || r.currentStage > r.maxStage) return "its stage is out of range";
  // Bounding the count before the resize keeps a damaged number from asking for a huge allocation.
  // A 16 by 20 grid allows at most 320 pictures.
  if (count < 0 || count > grid.width * grid.height) return "it holds more pictures than the grid has cells";
  r.pictures.resize(static_cast<std::size_t>(count));
  for (SnapshotPicture& p : r.pictures) {
    in >> p.cell >> p.width >> p.height >> p.x >> p.y >> p.sizeWidth >> p.sizeHeight >> p.angle >> p.mirror >>
        p.id;
    if (const char* why = checkPicture(p, grid)) return why;
  }
  int slots = 0;
  in >> r.bossTimer >> r.timeLeft >> r.coinsPicked >> r.foundCount >> r.correctPicks >> r.randomBossId >>
      r.wrongTaps >> slots;
  if (!std::isfinite(r.timeLeft) || !std::isfinite(r.bossTimer)) return "its time is not a finite number";
  if (!validBossId(r.randomBossId)) return "its random boss id is unknown";
  // The loop below fills the fixed array whatever the stream says, so a different count would
  // leave the two out of step.
  if (slots != LevelSnapshot::kSlotCount) return "its goal slot count is not 3";
  for (auto& slot : r.slots) in >> slot.first >> slot.second;
  return nullptr;
}

bool readLevelSnapshot(const std::string& path, const SnapshotGrid& grid, LevelSnapshot& snapshot) {
  std::vector<unsigned char> bytes;
  int error = 0;
  const SaveFile::ReadResult result = SaveFile::read(path, bytes, error);
  // From here on an empty string means there is no damage to report; a file that was read can
  // still gain a reason below.
  std::string damage = SaveFile::whyUnusable(result, error);
  if (result == SaveFile::ReadResult::Read) {
    std::vector<unsigned char> plain;
    const char* why = SaveFile::unscramble(bytes, plain);
    if (why == nullptr) {
      const OctetsStream stream(Octets(plain.data(), plain.size()));
      try {
        why = decodeLevelSnapshot(stream, grid, snapshot);
      } catch (const ProtocolException&) {
        // A short stream throws in the middle of the decode; turned into a reason, it takes the
        // same path as a failed check.
        why = "a read comes up short or a count does not fit";
      }
    }
    if (why != nullptr) damage = why;
  }
  // Without damage there are two outcomes: a file that was read and passed gives true, and one
  // that was not read gives false and stays where it is.
  if (damage.empty()) return result == SaveFile::ReadResult::Read;
  std::string aside;
  if (engine::moveDamagedFileAside(path, aside)) {
    ENGINE_LOG_ERROR("snapshot: %s is damaged (%s); kept as %s", path.c_str(), damage.c_str(), aside.c_str());
  } else {
    ENGINE_LOG_ERROR("snapshot: %s is damaged (%s) and cannot be moved aside", path.c_str(), damage.c_str());
  }
  return false;
}

}  // namespace Corvale
