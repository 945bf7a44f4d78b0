#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Finds an entry's record in a zip archive's central directory by reading the
// directory whole and comparing names exactly. A lookup through minizip reads
// every record before it field by field; this one reads the directory once.
struct ZipDirectoryLookup {
  enum class Result { Found, Absent, Unknown };  // Unknown: not a plain zip (zip64, damaged)
  Result result = Result::Unknown;
  std::uint64_t recordOffset = 0;  // of the central record, for unzSetOffset64

  static ZipDirectoryLookup find(const std::string& archivePath, const std::string& name);
};

}  // namespace engine
