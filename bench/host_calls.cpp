// Host calls and the posted-call queue.
// - A host call through the native backend, the service's own work excluded
//   (a method that answers at once): <= 100 ns. Config-store reads and writes
//   go this way every second while hearts refill.
// - Posting 1,000 host calls from one thread and draining them in one frame's
//   step 2: <= 200 us. A frame with an empty queue pays <= 50 ns for the check.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/host/HostMethods.h"
#include "engine/host/NativeHostBackend.h"
#include "engine/scene/GameThreadQueue.h"
#include "framework/ConfigStore.h"
#include "framework/HostMethodNames.h"

namespace {

void BM_NativeHostCall(benchmark::State& state) {
  auto backend = std::make_shared<engine::NativeHostBackend>();
  // A table the size of the desktop's, so the lookup is not of a lone method.
  for (int i = 0; i < 40; ++i)
    backend->registerMethod(Corvale::HostClass::kGameLogicJNI, "method" + std::to_string(i), "()V",
                            [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
  const Corvale::HostMethodName& m = Corvale::HostMethod::kGetConfigInt;
  backend->registerMethod(m.classPath, m.name, m.signature,
                          [](const std::vector<engine::HostValue>&) { return engine::HostValue(7); });
  engine::HostMethods::setBackend(backend);
  int sum = 0;
  for (auto _ : state) sum += Corvale::getConfigInt("x32le721t02me");
  benchmark::DoNotOptimize(sum);
  engine::HostMethods::setBackend(nullptr);
}
BENCHMARK(BM_NativeHostCall);

void BM_Post1000AndDrain(benchmark::State& state) {
  engine::GameThreadQueue queue;
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) queue.post([&ran] { ++ran; });
    queue.drain();
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_Post1000AndDrain)->Unit(benchmark::kMicrosecond);

void BM_DrainEmptyQueue(benchmark::State& state) {
  engine::GameThreadQueue queue;
  for (auto _ : state) queue.drain();
}
BENCHMARK(BM_DrainEmptyQueue);

}  // namespace
