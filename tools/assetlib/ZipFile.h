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
// zip format's traditional encryption. False with a log line.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              const std::string& password = "");

// Reads one entry whole, with the password when it is encrypted. False when the
// archive, the entry or the password is wrong (the zip's check fails).
bool readZipEntry(const std::string& path, const std::string& name, const std::string& password,
                  std::string& out);

// The entry names of the archive in their order; empty when it does not open.
std::vector<std::string> listZip(const std::string& path);

}  // namespace assetlib
