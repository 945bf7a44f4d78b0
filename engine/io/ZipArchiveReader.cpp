/*
 * Reads entries of a zip archive and can copy one of them, chunk by chunk, to a file in a writable
 * directory. The archive is opened twice, each handle with its own mutex, so reads through the
 * second handle can go on while a copy occupies the first; both use one index of names, positions,
 * sizes and CRCs. A copy is started, progressed until it answers 0, and then ended. Only a
 * complete copy gets a side file recording its source, which isCopyReady() later compares with the
 * archive.
 */
#include "engine/io/ZipArchiveReader.h"

#include <cstdio>

#include "engine/base/Assert.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipEntryRead.h"
#include "engine/io/ZipFileStream.h"
#include "engine/io/ZipIndex.h"

namespace engine {

namespace {

bool writeFileText(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose comes first in the test so the file is closed even after a short write; it also reports
  // errors from flushing buffered data.
  return std::fclose(file) == 0 && written;
}

}  // namespace

ZipArchiveReader::ZipArchiveReader(const std::string& path, const std::string& filter) : m_path(path) {
  for (Handle& handle : m_handles) handle.file = openZipArchive(path);
  // Both handles must open. Otherwise the index stays null, and the lookups answer as if the
  // archive were empty.
  if (m_handles[0].file && m_handles[1].file) m_index = ZipIndex::build(m_handles[0].file, path, filter);
  if (!m_index) {
    ENGINE_LOG_WARNING("cannot open the zip archive %s", path.c_str());
    closeHandles();
  }
}

ZipArchiveReader::~ZipArchiveReader() {
  // Closes the entry and the output file of a copy in progress before the handle under them goes.
  if (m_copying) endSaveInsideZipToWriteablePath();
  closeHandles();
}

void ZipArchiveReader::closeHandles() {
  for (Handle& handle : m_handles) {
    if (handle.file) unzClose(handle.file);
    handle.file = nullptr;
  }
  m_index.reset();
}

bool ZipArchiveReader::fileExists(const std::string& name) const { return m_index && m_index->find(name); }

std::vector<std::string> ZipArchiveReader::getEntryNames() const {
  return m_index ? m_index->names() : std::vector<std::string>();
}

// Answers 0 both for a missing entry and for an empty one; fileExists() tells them apart.
std::uint64_t ZipArchiveReader::getEntrySize(const std::string& name) const {
  const ZipIndex::Entry* entry = m_index ? m_index->find(name) : nullptr;
  return entry ? entry->size : 0;
}

FileData ZipArchiveReader::getFileData(const std::string& name, ZipHandle which) {
  Handle& handle = m_handles[which == ZipHandle::First ? 0 : 1];
  std::lock_guard<std::mutex> lock(handle.mutex);
  // Tested with the first mutex held, as that mutex guards m_copying. minizip has one current
  // entry per handle, so a read here would move the copy off its entry.
  if (which == ZipHandle::First &&
      !ENGINE_CHECK(!m_copying, "zip %s: a read through the first handle during a copy", m_path.c_str())) {
    return FileData::missing();
  }
  if (!handle.file || name.empty()) return FileData::missing();
  const ZipIndex::Entry* entry = m_index->find(name);
  if (!entry) return FileData::missing();

  unz64_file_pos position = entry->position;
  if (unzGoToFilePos64(handle.file, &position) != UNZ_OK) {
    ENGINE_LOG_WARNING("zip %s: cannot go to the entry %s", m_path.c_str(), name.c_str());
    return FileData::missing();
  }
  return readCurrentZipEntry(handle.file, name, nullptr);
}

// Answers an empty string on success and the reason otherwise. The caller must hold the first
// handle's mutex and, on success, close the entry.
std::string ZipArchiveReader::openFirstHandleEntry(const std::string& name) {
  Handle& handle = m_handles[0];
  if (!handle.file) return "the archive is not open";
  if (name.empty()) return "no entry name";
  const ZipIndex::Entry* entry = m_index->find(name);
  if (!entry) return "no such entry";
  unz64_file_pos position = entry->position;
  if (unzGoToFilePos64(handle.file, &position) != UNZ_OK || unzOpenCurrentFile(handle.file) != UNZ_OK)
    return "the entry does not open";
  return std::string();
}

// The text by which a copy is recognised: size 5 and CRC 0x1a2b give "size 5 crc32 00001a2b" and a
// line end. An entry whose size or CRC has changed thus no longer matches an older copy.
std::string ZipArchiveReader::sourceRecord(const std::string& entryName) const {
  const ZipIndex::Entry* entry = m_index ? m_index->find(entryName) : nullptr;
  if (!entry) return std::string();
  return formatString("size %llu crc32 %08x\n", static_cast<unsigned long long>(entry->size),
                      static_cast<unsigned>(entry->crc));
}

// Answers the size to copy, or 0 if the copy did not start; an empty entry also gives 0, though
// its copy has started and needs ending.
std::uint64_t ZipArchiveReader::startSaveInsideZipToWriteablePath(const std::string& entryName, int chunkSize,
                                                                  const std::string& writableDir) {
  if (!ENGINE_CHECK(chunkSize > 0, "zip copy chunk size %d", chunkSize)) return 0;
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  // A copy still running is ended first, because the fields set below would otherwise lose its
  // open entry and file.
  if (!ENGINE_CHECK(!m_copying, "zip %s: a copy starts while another runs", m_path.c_str())) endCopy();
  const std::string dir = writableDir.empty() ? FileUtils::getInstance()->getWritablePath() : writableDir;
  m_outputPath = dir + FileUtils::s_archiveName;
  m_sourcePath = dir + FileUtils::s_archiveSourceName;

  // The entry first: a copy that cannot start leaves a former copy alone.
  const std::string failure = openFirstHandleEntry(entryName);
  if (!failure.empty()) {
    ENGINE_LOG_ERROR("cannot copy %s out of %s: %s", entryName.c_str(), m_path.c_str(), failure.c_str());
    return 0;
  }
  m_entryOpen = true;
  m_copying = true;
  m_copiedEntry = entryName;
  m_copySize = m_index->find(entryName)->size;
  m_copied = 0;
  m_copyFailed = false;
  m_chunk.assign(static_cast<std::size_t>(chunkSize), 0);
  // Until the copy ends whole, no side file vouches for it.
  std::remove(m_sourcePath.c_str());
  m_output = std::fopen(m_outputPath.c_str(), "wb");
  // The copy still counts as started: the next progress call that reads data fails, and endCopy()
  // finds no output and writes no side file.
  if (!m_output) ENGINE_LOG_ERROR("cannot write %s", m_outputPath.c_str());
  return m_copySize;
}

// Answers the bytes written by this step. With a chunk size of 1000, an entry of 2500 bytes gives
// 1000, 1000, 500 and then 0. As 0 also stands for a failure or no copy, the verdict is left to
// endCopy().
int ZipArchiveReader::progressSaveInsideZipToWriteablePath() {
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  if (!m_entryOpen || m_chunk.empty()) return 0;
  const int count =
      unzReadCurrentFile(m_handles[0].file, m_chunk.data(), static_cast<unsigned>(m_chunk.size()));
  if (count < 0) {
    ENGINE_LOG_ERROR("zip %s: cannot read the entry %s (%d)", m_path.c_str(), m_copiedEntry.c_str(), count);
    // Stays set until the next start, so further steps cannot make this copy count as whole.
    m_copyFailed = true;
    return 0;
  }
  if (count == 0) return 0;
  if (!m_output || std::fwrite(m_chunk.data(), 1, static_cast<std::size_t>(count), m_output) !=
                       static_cast<std::size_t>(count)) {
    ENGINE_LOG_ERROR("save file error.");
    m_copyFailed = true;
    return 0;
  }
  m_copied += static_cast<std::uint64_t>(count);
  return count;
}

void ZipArchiveReader::endSaveInsideZipToWriteablePath() {
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  endCopy();
}

// Expects the first handle's mutex to be held. With no copy running it changes nothing, so ending
// twice does no harm.
void ZipArchiveReader::endCopy() {
  m_chunk.clear();
  m_chunk.shrink_to_fit();
  bool whole = m_copying && !m_copyFailed && m_copied == m_copySize;
  // minizip checks the CRC on closing an entry that was read to its end.
  if (m_entryOpen && unzCloseCurrentFile(m_handles[0].file) != UNZ_OK && whole) {
    ENGINE_LOG_ERROR("zip %s: the entry %s has a wrong CRC", m_path.c_str(), m_copiedEntry.c_str());
    whole = false;
  }
  if (m_output) {
    if (std::fclose(m_output) != 0) {
      ENGINE_LOG_ERROR("save file error.");
      whole = false;
    }
    m_output = nullptr;
  } else {
    whole = false;
  }
  // Written only after the copy is closed without error, so the record never precedes the data it
  // describes.
  if (whole && !writeFileText(m_sourcePath, sourceRecord(m_copiedEntry)))
    ENGINE_LOG_ERROR("cannot write %s", m_sourcePath.c_str());
  m_entryOpen = false;
  m_copying = false;
}

bool ZipArchiveReader::isZipFileReadyOk(const std::string& entryName) {
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  if (!ENGINE_CHECK(!m_copying, "zip %s: a readiness test during a copy", m_path.c_str())) return false;
  // Opens and closes the entry without reading it, so the CRC of its data is not checked. The
  // close is skipped if the open failed.
  return openFirstHandleEntry(entryName).empty() && unzCloseCurrentFile(m_handles[0].file) == UNZ_OK;
}

bool ZipArchiveReader::isCopyReady(const std::string& entryName, const std::string& readinessEntry,
                                   const std::string& writableDir) const {
  const std::string dir = writableDir.empty() ? FileUtils::getInstance()->getWritablePath() : writableDir;
  const std::string copy = dir + FileUtils::s_archiveName;
  // Empty only if the archive lacks the entry; returning then also keeps an empty side file from
  // matching an empty record.
  const std::string expected = sourceRecord(entryName);
  if (expected.empty()) {
    ENGINE_LOG_INFO("the copy %s is not ready: %s holds no %s", copy.c_str(), m_path.c_str(),
                    entryName.c_str());
    return false;
  }
  if (FileUtils::readDiskFile(dir + FileUtils::s_archiveSourceName).toString() != expected) {
    ENGINE_LOG_INFO("the copy %s is not ready: its side file does not record %s of %s", copy.c_str(),
                    entryName.c_str(), m_path.c_str());
    return false;
  }
  // The temporary reader opens the copy as an archive of its own and closes it again at the end of
  // this statement.
  if (ZipArchiveReader(copy, readinessEntry).isZipFileReadyOk(readinessEntry)) return true;
  ENGINE_LOG_INFO("the copy %s is not ready: its entry %s does not open", copy.c_str(),
                  readinessEntry.c_str());
  return false;
}

}  // namespace engine
