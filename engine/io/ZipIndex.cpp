/*
 * Reads a zip archive's directory through a minizip handle into a map from entry name to record
 * position, and keeps recent maps for reuse. A request looks for the same path and stamp under the
 * mutex; on a miss the directory is walked with the mutex released and the result is stored. Maps
 * are shared as pointers to const, so one dropped from the list lives on for its holders.
 */
#include "engine/io/ZipIndex.h"

#include <algorithm>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Zip entry names are at most 65,535 bytes long (a 16-bit field).
constexpr std::size_t kMaxEntryName = 65536;
// The game reads one archive this way; tests and tools a few more.
constexpr std::size_t kKeptIndexes = 4;

struct Kept {
  std::string path;
  ZipFileStamp stamp;
  std::shared_ptr<const ZipIndex> index;
};

std::mutex s_mutex;
std::vector<Kept> s_kept;  // the most recently used first

void keep(const std::string& path, const ZipFileStamp& stamp, std::shared_ptr<const ZipIndex> index) {
  std::lock_guard<std::mutex> lock(s_mutex);
  // The path's old index goes first, so a path is held at most once and renewing it pushes out no
  // other archive: with four kept, the erase leaves three and nothing is popped.
  auto same = std::find_if(s_kept.begin(), s_kept.end(), [&](const Kept& k) { return k.path == path; });
  if (same != s_kept.end()) s_kept.erase(same);
  if (s_kept.size() >= kKeptIndexes) s_kept.pop_back();
  s_kept.insert(s_kept.begin(), Kept{path, stamp, std::move(index)});
}

}  // namespace

std::shared_ptr<const ZipIndex> ZipIndex::build(unzFile file, const std::string& path,
                                                const std::string& filter) {
  auto index = std::make_shared<ZipIndex>();
  std::vector<char> name(kMaxEntryName);
  int err = unzGoToFirstFile(file);
  while (err == UNZ_OK) {
    unz_file_info64 info;
    // On a break from inside the loop err is still UNZ_OK, not the end-of-list code, so the check
    // after the loop discards the partial index.
    if (unzGetCurrentFileInfo64(file, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
      break;
    std::string entryName(name.data(), std::min<std::size_t>(info.size_filename, name.size()));
    // A name shorter than the filter compares unequal and is left out.
    if (entryName.compare(0, filter.size(), filter) == 0) {
      Entry entry{};
      if (unzGetFilePos64(file, &entry.position) != UNZ_OK) break;
      entry.size = info.uncompressed_size;
      entry.crc = static_cast<std::uint32_t>(info.crc);
      if (!index->m_entries.emplace(entryName, entry).second) {
        ENGINE_LOG_WARNING("zip archive %s lists %s twice; the first entry stays", path.c_str(),
                           entryName.c_str());
      }
    }
    err = unzGoToNextFile(file);
  }
  if (err != UNZ_END_OF_LIST_OF_FILE) {
    ENGINE_LOG_WARNING("zip archive %s: its directory cannot be read (%d)", path.c_str(), err);
    return nullptr;
  }
  return index;
}

const ZipIndex::Entry* ZipIndex::find(const std::string& name) const {
  auto it = m_entries.find(name);
  // Points into the map, so it is valid only while the caller holds the index.
  return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ZipIndex::names() const {
  std::vector<std::string> names;
  names.reserve(m_entries.size());
  for (const auto& item : m_entries) names.push_back(item.first);
  return names;
}

std::shared_ptr<const ZipIndex> ZipIndexCache::get(const std::string& path, const ZipFileStamp& stamp,
                                                   unzFile file) {
  {
    std::lock_guard<std::mutex> lock(s_mutex);
    for (const Kept& k : s_kept) {
      if (k.path == path && k.stamp == stamp) return k.index;
    }
  }
  return rebuild(path, stamp, file);
}

std::shared_ptr<const ZipIndex> ZipIndexCache::rebuild(const std::string& path, const ZipFileStamp& stamp,
                                                       unzFile file) {
  // Built outside the lock: two threads may both build one, and either
  // result is right.
  std::shared_ptr<const ZipIndex> index = ZipIndex::build(file, path);
  // A failed build is not stored, so the next request walks the directory again.
  if (index) keep(path, stamp, index);
  return index;
}

}  // namespace engine
