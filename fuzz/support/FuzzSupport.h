#pragma once

// What every fuzz program shares. Linking it silences the engine's log (a
// sink that drops every line), so a reader's warnings cost the fuzzer nothing;
// GH_FUZZ_LOG=1 in the environment keeps it, for a replay.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/ImageDecoders.h"

namespace Corvale {
class PlayerRecord;
}

namespace fuzzsupport {

// The input as a string, bytes kept as they are.
inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A directory of the process's own, made on first use and removed at exit;
// with a trailing separator.
const std::string& scratchPath();
// Writes the input to scratchPath() + name and answers that path.
std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
// Empties scratchPath(), for readers that leave files behind (a damaged
// file moved aside).
void clearScratch();

// The game's record with what it needs (a phone host, the missions, a
// document directory in scratchPath()), made once for the process. Its own
// saves fail at the first step, so a run never waits for a disk flush.
Corvale::PlayerRecord& playerRecord();

// A running director on the null render device, started once for the
// process, for readers that make nodes.
void startEngine();

// Traps (a crash the fuzzer reports) unless the condition holds.
inline void check(bool condition) {
  if (!condition) __builtin_trap();
}

// Drives a picture decoder over the input: a refusal names its reason, and a
// decoded picture lies within the untrusted-data limits and holds exactly its
// pixels.
using PictureDecoder = bool (*)(const std::uint8_t*, std::size_t, engine::image_decoders::Decoded&,
                                char (&)[engine::image_decoders::kReasonSize]);
void checkPictureDecoder(PictureDecoder decode, const std::uint8_t* data, std::size_t size);

// Reads the input front to back, for targets that take their choices from it.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  bool empty() const { return m_pos >= m_size; }
  // What is not read yet.
  const std::uint8_t* rest() const { return m_data + m_pos; }
  std::size_t restSize() const { return m_size - m_pos; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

}  // namespace fuzzsupport
