#include "engine/io/ZipArchiveReader.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipEntryRead.h"
#include "engine/io/ZipFileStream.h"

namespace engine {

namespace {

// Zip entry names are at most 65,535 bytes long (a 16-bit field).
constexpr std::size_t kMaxEntryName = 65536;

}  // namespace

ZipArchiveReader::ZipArchiveReader(const std::string& path, const std::string& filter) : m_path(path) {
  for (Handle& handle : m_handles) handle.file = openZipArchive(path);
  if (!m_handles[0].file || !m_handles[1].file || !listEntries(m_handles[0], filter) ||
      !listEntries(m_handles[1], filter)) {
    ENGINE_LOG_WARNING("cannot open the zip archive %s", path.c_str());
    closeHandles();
  }
}

ZipArchiveReader::~ZipArchiveReader() {
  if (m_copying) endSaveInsideZipToWriteablePath();
  closeHandles();
}

void ZipArchiveReader::closeHandles() {
  for (Handle& handle : m_handles) {
    if (handle.file) unzClose(handle.file);
    handle.file = nullptr;
    handle.entries.clear();
  }
}

bool ZipArchiveReader::listEntries(Handle& handle, const std::string& filter) {
  std::vector<char> name(kMaxEntryName);
  int err = unzGoToFirstFile(handle.file);
  while (err == UNZ_OK) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(handle.file, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      return false;
    }
    std::string entryName(name.data(), info.size_filename);
    if (entryName.compare(0, filter.size(), filter) == 0) {
      Entry entry;
      if (unzGetFilePos64(handle.file, &entry.position) != UNZ_OK) return false;
      entry.size = info.uncompressed_size;
      if (!handle.entries.emplace(entryName, entry).second && &handle == &m_handles[0]) {
        ENGINE_LOG_WARNING("zip archive %s lists %s twice; the first entry stays", m_path.c_str(),
                           entryName.c_str());
      }
    }
    err = unzGoToNextFile(handle.file);
  }
  return err == UNZ_END_OF_LIST_OF_FILE;
}

bool ZipArchiveReader::fileExists(const std::string& name) const {
  return m_handles[0].entries.count(name) != 0;
}

std::vector<std::string> ZipArchiveReader::getEntryNames() const {
  std::vector<std::string> names;
  names.reserve(m_handles[0].entries.size());
  for (const auto& item : m_handles[0].entries) names.push_back(item.first);
  return names;
}

std::uint64_t ZipArchiveReader::getEntrySize(const std::string& name) const {
  auto it = m_handles[0].entries.find(name);
  return it == m_handles[0].entries.end() ? 0 : it->second.size;
}

FileData ZipArchiveReader::getFileData(const std::string& name, ZipHandle which) {
  Handle& handle = m_handles[which == ZipHandle::First ? 0 : 1];
  std::lock_guard<std::mutex> lock(handle.mutex);
  if (which == ZipHandle::First &&
      !ENGINE_CHECK(!m_copying, "zip %s: a read through the first handle during a copy", m_path.c_str())) {
    return FileData::missing();
  }
  if (!handle.file || name.empty()) return FileData::missing();
  auto it = handle.entries.find(name);
  if (it == handle.entries.end()) return FileData::missing();

  unz64_file_pos position = it->second.position;
  if (unzGoToFilePos64(handle.file, &position) != UNZ_OK) {
    ENGINE_LOG_WARNING("zip %s: cannot go to the entry %s", m_path.c_str(), name.c_str());
    return FileData::missing();
  }
  return readCurrentZipEntry(handle.file, name, nullptr);
}

bool ZipArchiveReader::openFirstHandleEntry(const std::string& name) {
  Handle& handle = m_handles[0];
  if (!handle.file || name.empty()) return false;
  auto it = handle.entries.find(name);
  if (it == handle.entries.end()) return false;
  unz64_file_pos position = it->second.position;
  return unzGoToFilePos64(handle.file, &position) == UNZ_OK && unzOpenCurrentFile(handle.file) == UNZ_OK;
}

std::uint64_t ZipArchiveReader::startSaveInsideZipToWriteablePath(const std::string& entryName, int chunkSize,
                                                                  const std::string& writableDir) {
  if (!ENGINE_CHECK(chunkSize > 0, "zip copy chunk size %d", chunkSize)) return 0;
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  if (!ENGINE_CHECK(!m_copying, "zip %s: a copy starts while another runs", m_path.c_str())) endCopy();
  m_copying = true;
  m_chunk.assign(static_cast<std::size_t>(chunkSize), 0);
  const std::string dir = writableDir.empty() ? FileUtils::getInstance()->getWritablePath() : writableDir;
  m_outputPath = dir + FileUtils::s_archiveName;
  m_output = std::fopen(m_outputPath.c_str(), "wb");
  if (!m_output) ENGINE_LOG_ERROR("cannot write %s", m_outputPath.c_str());

  m_entryOpen = openFirstHandleEntry(entryName);
  if (!m_entryOpen) return 0;
  return m_handles[0].entries.find(entryName)->second.size;
}

int ZipArchiveReader::progressSaveInsideZipToWriteablePath() {
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  if (!m_entryOpen || m_chunk.empty()) return 0;
  const int count =
      unzReadCurrentFile(m_handles[0].file, m_chunk.data(), static_cast<unsigned>(m_chunk.size()));
  if (count <= 0) return 0;
  if (!m_output) {
    ENGINE_LOG_ERROR("save file error.");
    return 0;
  }
  if (std::fwrite(m_chunk.data(), 1, static_cast<std::size_t>(count), m_output) !=
      static_cast<std::size_t>(count)) {
    ENGINE_LOG_ERROR("save file error.");
    return 0;
  }
  return count;
}

void ZipArchiveReader::endSaveInsideZipToWriteablePath() {
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  endCopy();
}

void ZipArchiveReader::endCopy() {
  m_chunk.clear();
  m_chunk.shrink_to_fit();
  if (m_output) {
    if (std::fclose(m_output) != 0) ENGINE_LOG_ERROR("save file error.");
    m_output = nullptr;
  }
  if (m_entryOpen) unzCloseCurrentFile(m_handles[0].file);
  m_entryOpen = false;
  m_copying = false;
}

bool ZipArchiveReader::isZipFileReadyOk(const std::string& entryName) {
  std::lock_guard<std::mutex> lock(m_handles[0].mutex);
  if (!ENGINE_CHECK(!m_copying, "zip %s: a readiness test during a copy", m_path.c_str())) return false;
  return openFirstHandleEntry(entryName) && unzCloseCurrentFile(m_handles[0].file) == UNZ_OK;
}

}  // namespace engine
