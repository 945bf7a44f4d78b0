#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The owning result of a whole-file read. A read that found nothing gives a
// missing FileData; an empty file found is present with size 0.
class FileData {
 public:
  FileData() = default;  // missing
  explicit FileData(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)), m_missing(false) {}

  static FileData missing() { return FileData(); }

  bool isMissing() const { return m_missing; }
  bool empty() const { return m_bytes.empty(); }
  std::size_t size() const { return m_bytes.size(); }
  const unsigned char* bytes() const { return m_bytes.data(); }
  unsigned char* bytes() { return m_bytes.data(); }

  const std::vector<unsigned char>& buffer() const { return m_bytes; }
  // Moves the bytes out; the object is then missing.
  std::vector<unsigned char> release();
  // One block copy: files of megabytes are read in every build, debug builds too.
  std::string toString() const {
    return std::string(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
  }

 private:
  std::vector<unsigned char> m_bytes;
  bool m_missing = true;
};

}  // namespace engine
