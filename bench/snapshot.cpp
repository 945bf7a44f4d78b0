// The level snapshot of a full board: the default world of chapter 1 on the
// shipped pictures (3360 x 240, TEXTURE_LIMITS 8, a few hundred pictures)
// with three open goals. Targets: encoding (the record taken from the world,
// the stream and the scrambling) <= 50 us; decoding and validation (the
// unscrambling, the stream and every check) <= 50 us; restoring the decoded
// record into an empty world (every putBox, no sprites) <= 300 us. Writing
// the file (temporary, fsync, rename) and reading it back whole are reported
// without a target: their time is the disk's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ShippedBoard.h"
#include "engine/io/FileUtils.h"
#include "framework/DeviceServices.h"
#include "framework/OctetsStream.h"
#include "framework/ScreenProfile.h"
#include "game/data/SaveFile.h"
#include "game/play/GameWorld.h"
#include "game/play/LevelSnapshot.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using benchboard::BenchWorld;
using Corvale::LevelSnapshot;

// The shipped tables and a board of chapter 1 with its goals, in a scratch
// document directory; torn down with the object.
class FullBoard {
 public:
  FullBoard() {
    if (!benchboard::setUp()) return;
    engine::FileUtils::getInstance()->setWritablePath(m_docs.path());
    world = new BenchWorld();
    world->init(worldSize.width, worldSize.height, static_cast<float>(WORLD_CELL_SIZE), 0, 1);
    world->setGrid();
    world->fill();
    world->getRandomObjective(true, 3);
  }
  ~FullBoard() {
    if (world == nullptr) return;
    world->clearBoard();
    world->release();
    engine::FileUtils::getInstance()->setWritablePath("");
    benchboard::tearDown();
  }
  bool ready(benchmark::State& state) const {
    if (world == nullptr) state.SkipWithError(benchboard::kNoAtlases);
    return world != nullptr;
  }
  std::vector<unsigned char> file() const {
    LevelSnapshot snapshot;
    world->captureSnapshot(snapshot);
    Corvale::OctetsStream stream;
    Corvale::encodeLevelSnapshot(snapshot, stream);
    const Corvale::Octets& plain = stream;
    return Corvale::SaveFile::scramble(plain.begin(), plain.size());
  }

  enginetest::FrameDriver driver;
  BenchWorld* world = nullptr;

 private:
  testsupport::ScratchDirectory m_docs;
};

void BM_SnapshotEncode(benchmark::State& state) {
  FullBoard board;
  if (!board.ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(board.file());
  state.counters["pictures"] = static_cast<double>(board.world->getPictureCount());
  state.counters["bytes"] = static_cast<double>(board.file().size());
}
BENCHMARK(BM_SnapshotEncode)->Unit(benchmark::kMicrosecond);

void BM_SnapshotDecode(benchmark::State& state) {
  FullBoard board;
  if (!board.ready(state)) return;
  const std::vector<unsigned char> bytes = board.file();
  const Corvale::SnapshotGrid grid = board.world->snapshotGrid();
  for (auto _ : state) {
    std::vector<unsigned char> plain;
    Corvale::SaveFile::unscramble(bytes, plain);
    LevelSnapshot snapshot;
    const char* why = Corvale::decodeLevelSnapshot(
        Corvale::OctetsStream(Corvale::Octets(plain.data(), plain.size())), grid, snapshot);
    if (why != nullptr) return state.SkipWithError(why);
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_SnapshotDecode)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRestore(benchmark::State& state) {
  FullBoard board;
  if (!board.ready(state)) return;
  LevelSnapshot snapshot;
  board.world->captureSnapshot(snapshot);
  board.world->clearBoard();
  for (auto _ : state) {
    board.world->restoreSnapshot(snapshot);
    state.PauseTiming();
    if (board.world->getPictureCount() != snapshot.pictures.size())
      return state.SkipWithError("the board did not come back whole");
    board.world->clearBoard();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SnapshotRestore)->Unit(benchmark::kMicrosecond);

void BM_SnapshotWriteFile(benchmark::State& state) {
  FullBoard board;
  if (!board.ready(state)) return;
  for (auto _ : state) board.world->saveSnapshot();
}
BENCHMARK(BM_SnapshotWriteFile)->Unit(benchmark::kMicrosecond);

void BM_SnapshotReadFile(benchmark::State& state) {
  FullBoard board;
  if (!board.ready(state)) return;
  board.world->saveSnapshot();
  const std::string path = Corvale::getUserDocFileName("curlv");
  const Corvale::SnapshotGrid grid = board.world->snapshotGrid();
  for (auto _ : state) {
    LevelSnapshot snapshot;
    if (!Corvale::readLevelSnapshot(path, grid, snapshot)) return state.SkipWithError("the file was refused");
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_SnapshotReadFile)->Unit(benchmark::kMicrosecond);

}  // namespace
