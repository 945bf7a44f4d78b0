#pragma once

#include <string>
#include <vector>

namespace assetlib {

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool store = false;  // kept uncompressed (data that is compressed already)
};

// Writes a zip archive of the entries. With a password every entry uses the
// zip format's traditional encryption. False with a log line. The engine's
// reader (engine::FileUtils::getFileDataFromZipPW) reads them back.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              const std::string& password = "");

}  // namespace assetlib
