#pragma once

#include <minizip/unzip.h>

#include <cstdint>
#include <string>

namespace engine {

// What identifies one state of an archive file: the file itself (device,
// inode), its size and modification time, and where minizip found its
// central directory and how many records it holds. An index built for one
// stamp serves every later opening with an equal stamp.
struct ZipFileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t entryCount = 0;
  std::uint64_t directoryOffset = 0;

  bool operator==(const ZipFileStamp& other) const;
  bool operator!=(const ZipFileStamp& other) const { return !(*this == other); }
};

// Opens a zip archive for reading through a buffered stream of our own.
// minizip's stdio stream seeks before every directory record, which costs
// microseconds per entry; walking a directory of thousands of entries then
// takes milliseconds. This stream serves small reads from one window of the
// file and big ones straight from the file. Null when the archive does not
// open. Close with unzClose. When given, stamp is filled from the opened file.
unzFile openZipArchive(const std::string& path, ZipFileStamp* stamp = nullptr);

}  // namespace engine
