// The social logic's work on the game thread within a frame. Targets: reading
// and storing a 50-entry rank reply <= 100 us; the rank body for 50 friend
// ids of 32 characters <= 20 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/data/SocialLogicHelper.h"
#include "platform/CloudCode.h"

namespace {

std::vector<std::string> friendIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < 50; ++i)
    ids.push_back(std::string(30, static_cast<char>('a' + i % 26)) + std::to_string(10 + i));
  return ids;
}

void BM_StoreRankReply(benchmark::State& state) {
  std::string reply = "{\"result\":[";
  for (int i = 0; i < 50; ++i) {
    reply += (i ? "," : "");
    reply += "\"" + friendIds()[i] + "_" + std::to_string(1000 + i * 37) + "_" + std::to_string(i % 8) + "\"";
  }
  reply += "]}";
  std::vector<std::string> ranks;
  std::string problem;
  for (auto _ : state) {
    const bool stored = Corvale::readCloudResultTexts(reply.data(), reply.size(), 50, ranks, problem);
    benchmark::DoNotOptimize(stored);
  }
  if (ranks.size() != 50) state.SkipWithError("the reply was not stored");
}
BENCHMARK(BM_StoreRankReply);

void BM_RankBody(benchmark::State& state) {
  const std::vector<std::string> ids = friendIds();
  for (auto _ : state) {
    std::string body = Corvale::socialLogicHelper::rankBody(ids, "0123456789abcdef0123456789abcdef");
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_RankBody);

}  // namespace
