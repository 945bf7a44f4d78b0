// The level snapshot, checked against the grid of the phone's world (168 x 12
// cells of 20 points) and a table of 1024 pictures. The first byte picks the
// form of the rest: odd, a scrambled file as the game keeps it, read from the
// document directory; even, a plain stream decoded as the reader decodes one.
// A record that is taken must hold only pictures inside the grid, and encode
// to the bytes it came from and decode again to the same record; a file that
// is refused must not stay where the next level would read it again.
#include "game/play/LevelSnapshot.h"

#include <sys/stat.h>

#include <cmath>

#include "framework/OctetsStream.h"
#include "framework/ProtocolException.h"
#include "framework/ScreenProfile.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using Corvale::LevelSnapshot;
using Corvale::OctetsStream;
using Corvale::SnapshotGrid;

constexpr int kPictures = 1024;

const SnapshotGrid& phoneGrid() {
  static const SnapshotGrid s_grid = [] {
    setWideScreenSizeResource();
    setWideScreenSpDSize();
    return Corvale::snapshotGridFor(worldSize.width, worldSize.height, WORLD_CELL_SIZE, spDPhoneSize.height,
                                    kPictures);
  }();
  return s_grid;
}

void checkTaken(const LevelSnapshot& snapshot, const SnapshotGrid& grid) {
  fuzzsupport::check(snapshot.chapter >= 1 && snapshot.chapter <= 8);
  for (const Corvale::SnapshotPicture& p : snapshot.pictures) {
    fuzzsupport::check(p.cell >= 0 && p.width >= 1 && p.height >= 1);
    fuzzsupport::check(p.cell % grid.width + p.width <= grid.width &&
                       p.cell / grid.width + p.height <= grid.height);
    fuzzsupport::check(p.id >= 0 && p.id < grid.pictureCount && std::isfinite(p.angle));
  }
  fuzzsupport::check(std::isfinite(snapshot.timeLeft));
}

// The record's own encoding decodes to it again; `consumed` bytes made it.
void checkRoundTrip(const LevelSnapshot& snapshot, const SnapshotGrid& grid, std::size_t consumed) {
  OctetsStream encoded;
  Corvale::encodeLevelSnapshot(snapshot, encoded);
  const Corvale::Octets& bytes = encoded;
  fuzzsupport::check(consumed == 0 || bytes.size() == consumed);
  LevelSnapshot again;
  fuzzsupport::check(Corvale::decodeLevelSnapshot(encoded, grid, again) == nullptr);
  fuzzsupport::check(again == snapshot && encoded.bytesLeft() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const SnapshotGrid& grid = phoneGrid();
  LevelSnapshot snapshot;
  if (data[0] & 1) {
    fuzzsupport::clearScratch();
    const std::string path = fuzzsupport::writeScratchFile("curlv", data + 1, size - 1);
    const bool taken = Corvale::readLevelSnapshot(path, grid, snapshot);
    struct stat left {};
    const bool stays = ::stat(path.c_str(), &left) == 0;
    // Taken, it is still there for the restore to delete; refused, it is
    // gone unless it was empty (no snapshot, nothing to keep).
    fuzzsupport::check(taken ? stays : (!stays || left.st_size == 0));
    if (!taken) return 0;
    checkTaken(snapshot, grid);
    checkRoundTrip(snapshot, grid, 0);
    return 0;
  }
  const OctetsStream stream(Corvale::Octets(data + 1, size - 1));
  try {
    if (Corvale::decodeLevelSnapshot(stream, grid, snapshot) != nullptr) return 0;
  } catch (const Corvale::ProtocolException&) {
    return 0;
  }
  checkTaken(snapshot, grid);
  checkRoundTrip(snapshot, grid, size - 1 - stream.bytesLeft());
  return 0;
}
