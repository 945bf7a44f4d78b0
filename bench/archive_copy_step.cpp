// One step of the first scene's archive copy: a 524,288-byte chunk from the
// package's stored "assets/game.res" to the writable copy. Target: <= 4 ms,
// so the progress screen keeps 60 frames a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/io/ZipArchiveReader.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

constexpr int kChunk = 0x80000;
constexpr std::size_t kArchiveSize = 32u * kChunk;

// A package holding a 16 MiB archive, stored as the packer stores it.
struct Package {
  testsupport::ScratchDirectory dir;
  std::string path = dir.file("package.zip");

  Package() {
    if (!testsupport::writeZipArchive(
            path, {testsupport::ZipFixtureEntry("assets/game.res", testsupport::binaryBytes(kArchiveSize, 3),
                                                "", false)}))
      std::abort();
  }
};

void BM_ArchiveCopyStep(benchmark::State& state) {
  static Package s_package;
  engine::ZipArchiveReader reader(s_package.path, "assets/");
  testsupport::ScratchDirectory doc;
  reader.startSaveInsideZipToWriteablePath("assets/game.res", kChunk, doc.path());
  for (auto _ : state) {
    if (reader.progressSaveInsideZipToWriteablePath() == 0) {
      // The copy is done: start the next one, untimed.
      state.PauseTiming();
      reader.endSaveInsideZipToWriteablePath();
      reader.startSaveInsideZipToWriteablePath("assets/game.res", kChunk, doc.path());
      state.ResumeTiming();
      if (reader.progressSaveInsideZipToWriteablePath() == 0) state.SkipWithError("the copy writes nothing");
    }
  }
  reader.endSaveInsideZipToWriteablePath();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kChunk);
}
BENCHMARK(BM_ArchiveCopyStep)->Unit(benchmark::kMillisecond);

}  // namespace
