// One saveConfigInt through the host into the desktop's key-value file of 150
// keys, with its atomic replace. Target: <= 0.5 ms; the revive-heart timer
// writes once a second on the game thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "desktop/DesktopHostServices.h"
#include "engine/host/HostMethods.h"
#include "engine/host/NativeHostBackend.h"
#include "framework/ConfigStore.h"
#include "tests/support/ScratchDirectory.h"

namespace {

constexpr int kKeys = 150;

void BM_SaveConfigIntInto150Keys(benchmark::State& state) {
  testsupport::ScratchDirectory dir;
  auto backend = std::make_shared<engine::NativeHostBackend>();
  engine::HostMethods::setBackend(backend);
  desktop::DesktopHostServices::install(*backend, dir.path());
  // Like the real store: counters and dates, a few longer texts.
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "key" + std::to_string(i);
    if (i % 3 == 0) {
      Corvale::saveConfigString(key, "2026:01:01:08:00:" + std::to_string(i % 60));
    } else {
      Corvale::saveConfigInt(key, i * 1000);
    }
  }
  int value = 0;
  for (auto _ : state) Corvale::saveConfigInt("x32le721t02me", ++value);
  engine::HostMethods::setBackend(nullptr);
}
BENCHMARK(BM_SaveConfigIntInto150Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
