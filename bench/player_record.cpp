// The save file of a full record (a 24-byte name, 15 skills, 19 characters,
// 4 missions, 8 chapters, 8 medals, a 40-byte device id, 8 extension keys).
// Targets: save and load in memory <= 100 us each; scrambling and
// unscrambling >= 500 MB/s. The whole save with its file write, fsync and
// renames is reported without a target: its time is the disk's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/OctetsStream.h"
#include "game/data/ByteHelper.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SavedRecord.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::ByteHelper;
using Corvale::PlayerRecord;

// A record with every list full, in a scratch document directory.
class FullRecord {
 public:
  // The writable path comes first because the mission file written below is read back through it.
  // PlayerRecord is one shared instance, which is why the skill and character lists are cleared
  // before they are filled.
  FullRecord() {
    engine::FileUtils::getInstance()->setWritablePath(m_docs.path());
    // Four running missions, the most a record holds.
    std::string templates;
    // Writes one block for each id, with a single End after the last. Every template read back is
    // then added as a mission, so the number of ids here is the number of running missions.
    for (int id : {3, 7, 11, 12})
      templates += "missionID " + std::to_string(id) +
                   " talkId coin maxLevel 40 paramBase 60 paramDt 20 ParamFlag 1 title T description D_%d\n";
    testsupport::writeFileBytes(m_docs.file("data/mission_Info.txt"), templates + "End\n");
    Corvale::MissionManager* missions = Corvale::MissionManager::init();
    missions->loadMissionInfoFromFile();
    Corvale::GameRecord::create();
    for (const Corvale::Mission& mission : missions->getTemplates()) missions->addMission(mission);
    PlayerRecord& r = record();
    r.name = "Glimmer Hunter Number 01";
    r.deviceId = "desktop-0123456789abcdef0123456789abcdef";
    r.skills.clear();
    // Levels run from 1 to 8 and start over: skill 7 gets 8, skill 8 gets 1, skill 14 gets 7.
    for (int skill = 0; skill < 15; ++skill) r.skills.emplace_back(skill, 1 + skill % 8);
    r.characters.clear();
    // Ids 1 to 12 and 101 to 107 make the 19 characters.
    for (int id = 1; id <= 12; ++id) r.characters.push_back(id);
    for (int id = 101; id <= 107; ++id) r.characters.push_back(id);
    r.chapterProgress = {8, 8, 8, 8, 8, 8, 8, 3};
    r.medals = {2, 2, 1, 1, 0, 3, 3, 3};
    for (int i = 0; i < 7; ++i) r.saveIntForKey("key" + std::to_string(i), i * 1000);
    r.coins = 123456;
    r.level = 42;
  }
  // Singletons go in the reverse order of their creation. This body runs before the members are
  // destroyed, so the scratch directory still exists until the writable path has been reset.
  ~FullRecord() {
    Corvale::GameRecord::destroy();
    Corvale::MissionManager::destroy();
    engine::FileUtils::getInstance()->setWritablePath("");
  }
  PlayerRecord& record() { return PlayerRecord::getInstance(); }

 private:
  testsupport::FakeHost m_host;
  testsupport::ScratchDirectory m_docs;
};

// The output is sized before confuseData writes into it through a bare pointer, and the vector
// returned keeps that computed size. No key is passed here, unlike in the 1 MiB runs.
std::vector<unsigned char> scrambled(const Corvale::OctetsStream& stream) {
  const Corvale::Octets& plain = stream;
  const int len = static_cast<int>(plain.size());
  std::vector<unsigned char> out(
      static_cast<std::size_t>(ByteHelper::computeConfuseDataSize(plain.begin(), len)));
  int outLen = 0;
  ByteHelper::confuseData(plain.begin(), len, out.data(), outLen);
  return out;
}

void BM_SaveInMemory(benchmark::State& state) {
  FullRecord full;
  for (auto _ : state) {
    // A new stream for each pass; a shared one would carry the bytes of earlier passes along.
    Corvale::OctetsStream stream;
    full.record().writeStream(stream);
    benchmark::DoNotOptimize(scrambled(stream));
  }
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

// The scrambled bytes are made once, outside the loop. Each pass then unscrambles them, decodes
// them into a SavedRecord of its own and commits that to the live record, so all three steps
// count.
void BM_LoadInMemory(benchmark::State& state) {
  FullRecord full;
  Corvale::OctetsStream stream;
  full.record().writeStream(stream);
  const std::vector<unsigned char> file = scrambled(stream);
  const int len = static_cast<int>(file.size());
  for (auto _ : state) {
    Corvale::Octets plain;
    // unConfuseData writes through begin(), so the room must be there before the call.
    plain.resize(static_cast<std::size_t>(ByteHelper::computeUnConfuseDataSize(file.data(), len)));
    int written = 0;
    ByteHelper::unConfuseData(file.data(), len, plain.begin(), written);
    Corvale::SavedRecord saved;
    saved.decode(Corvale::OctetsStream(plain));
    full.record().commitSaved(saved);
  }
}
BENCHMARK(BM_LoadInMemory)->Unit(benchmark::kMicrosecond);

// 1 MiB like a record's stream: ints with zero high bytes, short texts, runs.
std::vector<unsigned char> recordLikeBytes() {
  std::vector<unsigned char> bytes;
  bytes.reserve(1 << 20);
  // Each round adds 4 bytes, every 16th also a text and every 64th a run of zeros. Round 64 adds
  // the word 64, 1, 0, 0, then the 8 letters, then 36 + 64 = 100 zeros.
  for (unsigned i = 0; bytes.size() < (1u << 20); ++i) {
    const unsigned char low = static_cast<unsigned char>(i * 37);
    const unsigned char word[4] = {low, static_cast<unsigned char>(i % 3), 0, 0};
    bytes.insert(bytes.end(), word, word + 4);
    if (i % 16 == 0) {
      for (char c : std::string("language")) bytes.push_back(static_cast<unsigned char>(c));
    }
    if (i % 64 == 0) bytes.insert(bytes.end(), 36 + i % 300, 0);
  }
  // The last round may overshoot 1 MiB, so this only ever cuts.
  bytes.resize(1 << 20);
  return bytes;
}

void BM_Scramble1MiB(benchmark::State& state) {
  const std::vector<unsigned char> plain = recordLikeBytes();
  const int len = static_cast<int>(plain.size());
  std::vector<unsigned char> out(
      static_cast<std::size_t>(ByteHelper::computeConfuseDataSize(plain.data(), len)));
  for (auto _ : state) {
    int outLen = 0;
    // The fixed key keeps the work the same from run to run, and the output buffer is reused, so
    // no allocation is timed.
    ByteHelper::confuseData(plain.data(), len, out.data(), outLen, 0x5A);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * len);
}
BENCHMARK(BM_Scramble1MiB)->Unit(benchmark::kMicrosecond);

void BM_Unscramble1MiB(benchmark::State& state) {
  const std::vector<unsigned char> plain = recordLikeBytes();
  const int len = static_cast<int>(plain.size());
  std::vector<unsigned char> file(
      static_cast<std::size_t>(ByteHelper::computeConfuseDataSize(plain.data(), len)));
  int fileLen = 0;
  ByteHelper::confuseData(plain.data(), len, file.data(), fileLen, 0x5A);
  std::vector<unsigned char> out(plain.size());
  for (auto _ : state) {
    int outLen = 0;
    // Takes the length confuseData reported and no key, although the bytes were scrambled with an
    // explicit one.
    ByteHelper::unConfuseData(file.data(), fileLen, out.data(), outLen);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts plain bytes, as the scrambling run does, so the two rates can be compared.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * len);
}
BENCHMARK(BM_Unscramble1MiB)->Unit(benchmark::kMicrosecond);

void BM_SaveToFile(benchmark::State& state) {
  FullRecord full;
  // The writable path points at the scratch directory, so the files land there and no real save is
  // touched.
  for (auto _ : state) full.record().save();
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
