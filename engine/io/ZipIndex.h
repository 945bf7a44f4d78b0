#pragma once

#include <minizip/unzip.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ZipFileStream.h"

namespace engine {

// The entry list of one zip archive, built once through minizip and never
// changed after: name (whole, case-sensitive) to the record's position, which
// any handle on the same file can go to with unzGoToFilePos64.
class ZipIndex {
 public:
  struct Entry {
    unz64_file_pos position;
    std::uint64_t size;  // uncompressed, as the directory claims
    std::uint32_t crc;
  };

  // Walks every record of the handle, listing the names that begin with the
  // filter (an empty filter lists all). A name listed twice keeps its first
  // entry, with a warning. Null when a record cannot be read. Leaves the
  // handle on no particular entry.
  static std::shared_ptr<const ZipIndex> build(unzFile file, const std::string& path,
                                               const std::string& filter = std::string());

  const Entry* find(const std::string& name) const;
  // In name order.
  std::vector<std::string> names() const;
  std::size_t size() const { return m_entries.size(); }

 private:
  std::map<std::string, Entry> m_entries;
};

// The indexes of archives that are opened anew for every read, by path. An
// index serves an opening whose stamp equals the one it was built for;
// another stamp (a new copy of the archive) builds it again. Safe from any
// thread: an index, once handed out, is never changed.
class ZipIndexCache {
 public:
  // The index of the opened archive, built from its handle when none fits.
  static std::shared_ptr<const ZipIndex> get(const std::string& path, const ZipFileStamp& stamp,
                                             unzFile file);
  // Builds the index again from the handle and keeps it, for an index found
  // not to fit its file after all.
  static std::shared_ptr<const ZipIndex> rebuild(const std::string& path, const ZipFileStamp& stamp,
                                                 unzFile file);
};

}  // namespace engine
