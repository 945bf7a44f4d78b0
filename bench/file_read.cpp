// Whole-file reads as a level load does them: about 150 files, most from the
// password-protected archive. Targets: archive read <= 1 ms, package read
// <= 0.3 ms, for a 64 KiB file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

constexpr std::size_t kFileSize = 64 * 1024;
constexpr int kArchiveEntries = 2000;
// The fixture writes the archive's entries with this string and hands the same one to FileUtils,
// so the two uses must stay equal.
const std::string kPassword = "0fabf4db4fc9e28984e52b5d08b5f9df";

// A package and a writable "game.res" of 2,000 entries, made once.
struct Files {
  // Declared before files and so destroyed after it: the directory outlasts the object that reads
  // from it.
  testsupport::ScratchDirectory dir;
  engine::FileUtils files;

  Files() {
    std::vector<testsupport::ZipFixtureEntry> entries;
    for (int i = 0; i < kArchiveEntries; ++i) {
      const std::string name = "pics/pic" + std::to_string(i) + ".png";
      // Only entry 1000 is 64 KiB; the other 1,999 have 512 bytes and just give the archive a
      // realistic number of names.
      entries.emplace_back(name, testsupport::binaryBytes(i == kArchiveEntries / 2 ? kFileSize : 512, i),
                           kPassword);
    }
    if (!testsupport::writeZipArchive(dir.file("doc/game.res"), entries) ||
        !testsupport::writeZipArchive(dir.file("package.zip"),
                                      {{"assets/ui/panel.png", testsupport::binaryBytes(kFileSize, 1)},
                                       {"assets/game.res", "placeholder"}})) {
      std::abort();
    }
    files.setPackagePath(dir.file("package.zip"));
    files.setWritablePath(dir.file("doc"));
    files.setArchivePassword(kPassword);
  }
};

// Built on the first call and shared by both benchmarks. readWhole calls it ahead of its loop, so
// making the archives is never timed.
Files& fixture() {
  static Files s_files;
  return s_files;
}

// The data object ends with each pass, so releasing it is timed too.
void readWhole(benchmark::State& state, const std::string& name) {
  Files& f = fixture();
  for (auto _ : state) {
    engine::FileData data = f.files.getFileData(name);
    if (data.size() != kFileSize) state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(data.bytes());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}

// Must pick the same index as the Files constructor, or the size check fails.
void BM_ArchiveRead64KiB(benchmark::State& state) {
  readWhole(state, "pics/pic" + std::to_string(kArchiveEntries / 2) + ".png");
}
BENCHMARK(BM_ArchiveRead64KiB)->Unit(benchmark::kMicrosecond);

// The name omits the "assets/" that the package entry carries.
void BM_PackageRead64KiB(benchmark::State& state) { readWhole(state, "ui/panel.png"); }
BENCHMARK(BM_PackageRead64KiB)->Unit(benchmark::kMicrosecond);

}  // namespace
