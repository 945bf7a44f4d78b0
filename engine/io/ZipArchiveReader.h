#pragma once

#include <minizip/unzip.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/FileData.h"

namespace engine {

// The two handles of a ZipArchiveReader. The first serves the chunked copy,
// the readiness test and fileExists; the second serves the whole-entry reads
// of the file utilities, so those never disturb a copy in progress.
enum class ZipHandle { First, Second };

class ZipIndex;

// One zip archive, opened twice, with one entry list of the names that begin
// with the filter (an empty filter lists all), built once and shared by both
// handles. Names keep the filter and compare case-sensitively.
//
// Every use of a handle holds that handle's mutex, so the game thread and the
// texture loader may read through the same handle. A copy holds the first
// handle's entry open from its start to its end: reads then go through the
// second handle.
class ZipArchiveReader {
 public:
  ZipArchiveReader(const std::string& path, const std::string& filter);
  ~ZipArchiveReader();
  ZipArchiveReader(const ZipArchiveReader&) = delete;
  ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

  // Both handles opened and listed.
  bool isOpen() const { return m_handles[0].file != nullptr; }
  const std::string& getPath() const { return m_path; }

  bool fileExists(const std::string& name) const;
  // The first handle's list, in name order.
  std::vector<std::string> getEntryNames() const;
  // The uncompressed size of a listed entry; 0 when it is not listed.
  std::uint64_t getEntrySize(const std::string& name) const;

  // The whole entry, or missing when the handle is not open, the name is
  // empty or not listed, or the entry cannot be read whole.
  FileData getFileData(const std::string& name, ZipHandle handle = ZipHandle::First);

  // Starts copying one entry's bytes (decompressed, never decrypted) to
  // writableDir + "game.res"; an empty writableDir means the file utilities'
  // writable path. Answers the entry's size. When the entry cannot be opened
  // the copy does not start: the answer is 0, one error line names the
  // archive and the entry, and any former copy stays as it was.
  std::uint64_t startSaveInsideZipToWriteablePath(const std::string& entryName, int chunkSize,
                                                  const std::string& writableDir = std::string());
  // Copies the next chunk; answers the bytes copied (0 at the end of the entry).
  int progressSaveInsideZipToWriteablePath();
  // Ends the copy. A copy that wrote the whole entry, with its CRC right,
  // leaves the side file "game.res.src" that records the entry's size and
  // CRC-32; until then there is none.
  void endSaveInsideZipToWriteablePath();
  const std::string& getOutputPath() const { return m_outputPath; }

  // Whether the archive opened whole and the entry opens and closes cleanly.
  // A copy cut short has no central directory, so it fails here.
  bool isZipFileReadyOk(const std::string& entryName);

  // Whether writableDir's "game.res" is a ready copy of this archive's entry:
  // the copy passes isZipFileReadyOk(readinessEntry) and its side file records
  // this entry. Otherwise the copy must run again from the start. An empty
  // writableDir means the file utilities' writable path.
  bool isCopyReady(const std::string& entryName, const std::string& readinessEntry,
                   const std::string& writableDir = std::string()) const;

 private:
  struct Handle {
    unzFile file = nullptr;
    std::mutex mutex;
  };

  void closeHandles();
  void endCopy();
  // Moves the first handle to a listed entry and opens it without a password;
  // "" on success, else why not.
  std::string openFirstHandleEntry(const std::string& name);
  // The side file's text for a listed entry: its size and CRC-32.
  std::string sourceRecord(const std::string& entryName) const;

  std::string m_path;
  Handle m_handles[2];
  std::shared_ptr<const ZipIndex> m_index;  // null while the archive is not open
  std::string m_outputPath;
  std::string m_sourcePath;  // the side file of the output
  std::string m_copiedEntry;
  std::vector<unsigned char> m_chunk;
  std::FILE* m_output = nullptr;
  std::uint64_t m_copySize = 0;
  std::uint64_t m_copied = 0;  // bytes written to the output file
  bool m_copyFailed = false;   // a read or write of the copy went wrong
  bool m_copying = false;      // a copy runs: the first handle is busy
  bool m_entryOpen = false;    // the copied entry is open on the first handle
};

}  // namespace engine
