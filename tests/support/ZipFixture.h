#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// One entry of a zip fixture. A password gives the entry the zip format's
// traditional encryption.
struct ZipFixtureEntry {
  ZipFixtureEntry(std::string entryName, std::string entryBytes, std::string entryPassword = std::string(),
                  bool deflated = true)
      : name(std::move(entryName)),
        bytes(std::move(entryBytes)),
        password(std::move(entryPassword)),
        compressed(deflated) {}

  std::string name;
  std::string bytes;
  std::string password;
  bool compressed = true;  // deflated, else stored
};

// Writes a zip archive holding the entries in order, with an optional archive
// comment; false on any failure.
bool writeZipArchive(const std::string& path, const std::vector<ZipFixtureEntry>& entries,
                     const std::string& comment = std::string());

// Rewrites the uncompressed size that the archive records for one entry, in
// its local and central headers: an entry that promises more (or fewer)
// bytes than it holds. False when the entry is not found.
bool setZipEntrySize(const std::string& path, const std::string& name, std::uint32_t size);

}  // namespace testsupport
