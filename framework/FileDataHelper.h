#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A whole file with a zero byte after its data, so the table readers can
// parse it as text. A missing file is an empty buffer of size 0.
class FileBuffer {
 public:
  FileBuffer() : m_bytes(1, '\0') {}
  explicit FileBuffer(std::vector<char> bytesWithZero) : m_bytes(std::move(bytesWithZero)) {}

  // The data, followed by the zero byte.
  const char* data() const { return m_bytes.data(); }
  char* data() { return m_bytes.data(); }
  // Without the zero byte.
  std::size_t size() const { return m_bytes.size() - 1; }
  bool empty() const { return size() == 0; }
  std::string toString() const { return std::string(data(), size()); }

 private:
  std::vector<char> m_bytes;
};

// The whole file through the engine's file utilities (package, archive,
// writable directory), in the given open mode.
FileBuffer getFileData(const std::string& name, const char* mode = "rb");
