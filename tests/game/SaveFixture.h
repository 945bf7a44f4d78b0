#pragma once

// Save files written byte by byte for the load tests.

#include <string>

#include "game/data/ByteHelper.h"
#include "game/data/SavedRecord.h"
#include "tests/game/RecordFixture.h"

namespace gametest {

inline std::string bytesOf(const Corvale::OctetsStream& stream) {
  const Corvale::Octets& o = stream;
  return std::string(reinterpret_cast<const char*>(o.begin()), o.size());
}

inline std::string scramble(const std::string& plain, unsigned char key) {
  const auto* data = reinterpret_cast<const unsigned char*>(plain.data());
  const int len = static_cast<int>(plain.size());
  std::string out(static_cast<std::size_t>(Corvale::ByteHelper::computeConfuseDataSize(data, len)), '\0');
  int outLen = 0;
  Corvale::ByteHelper::confuseData(data, len, reinterpret_cast<unsigned char*>(&out[0]), outLen, key);
  out.resize(static_cast<std::size_t>(outLen));
  return out;
}

inline std::string unscramble(const std::string& scrambled) {
  const auto* data = reinterpret_cast<const unsigned char*>(scrambled.data());
  const int len = static_cast<int>(scrambled.size());
  std::string out(static_cast<std::size_t>(Corvale::ByteHelper::computeUnConfuseDataSize(data, len)), '\0');
  int outLen = 0;
  Corvale::ByteHelper::unConfuseData(data, len, reinterpret_cast<unsigned char*>(&out[0]), outLen);
  out.resize(static_cast<std::size_t>(outLen));
  return out;
}

// The plain stream of a stored record.
inline std::string plainOf(const Corvale::SavedRecord& saved) {
  Corvale::OctetsStream stream;
  saved.encode(stream);
  return bytesOf(stream);
}

// True with the record when the bytes of a save file decode.
inline bool decodeSaveFile(const std::string& scrambled, Corvale::SavedRecord& saved) {
  if (scrambled.size() % 2 == 0) return false;
  const std::string plain = unscramble(scrambled);
  try {
    saved.decode(Corvale::OctetsStream(Corvale::Octets(plain.data(), plain.size())));
  } catch (const Corvale::ProtocolException&) {
    return false;
  }
  return true;
}

// A stored record with a name and coins that tell it apart.
inline Corvale::SavedRecord storedRecord(const std::string& name, uint32_t coins) {
  Corvale::SavedRecord s;
  s.name = name;
  s.level = 4;
  s.bigLevel = 1;
  s.smallLevel = 2;
  s.coins = coins;
  s.medals.assign(8, 3);
  s.chapterProgress = {2, 1};
  s.extensionMap["language"] = "0";
  return s;
}

}  // namespace gametest
