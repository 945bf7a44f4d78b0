/*
 * Finds a name in a fixed chain of places and reads it whole, the first place that holds it
 * winning. The package is served by one reader kept open, while the archive is opened anew for
 * each call by ScopedUnzip, which finds entries through an index cached per path. A failure
 * travels up as a missing FileData, and getFileData logs it once for the caller. isFileExist walks
 * the same chain as readRelative, so a change of order or places belongs in both.
 */
#include "engine/io/FileUtils.h"

#include <minizip/unzip.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/ZipArchiveReader.h"
#include "engine/io/ZipEntryRead.h"
#include "engine/io/ZipFileStream.h"
#include "engine/io/ZipIndex.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::unique_ptr<FileUtils> s_instance;

std::string withSeparator(std::string dir) {
  // An empty directory stays empty: it means "not set", and a lone "/" would name the root.
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

bool isRegularFile(const std::string& path) {
  // The error_code overload does not throw; a path that cannot be examined counts as no regular
  // file.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// An archive opened for one call, its entries found through the index kept
// for its path.
class ScopedUnzip {
 public:
  explicit ScopedUnzip(const std::string& path) : m_path(path), m_file(openZipArchive(path, &m_stamp)) {}
  ~ScopedUnzip() {
    if (m_file) unzClose(m_file);
  }
  ScopedUnzip(const ScopedUnzip&) = delete;
  ScopedUnzip& operator=(const ScopedUnzip&) = delete;
  unzFile get() const { return m_file; }

  // Moves to the entry of exactly that name. An index that sends a name to
  // another record no longer fits the file and is built again.
  bool locate(const std::string& name) const {
    if (!m_file || name.empty()) return false;
    std::shared_ptr<const ZipIndex> index = ZipIndexCache::get(m_path, m_stamp, m_file);
    // The first attempt uses the cached index, the second a rebuilt one. A name the index does not
    // list is a miss at once, without a rebuild.
    for (int attempt = 0; attempt < 2 && index; ++attempt) {
      const ZipIndex::Entry* entry = index->find(name);
      if (!entry) return false;
      // A copy, since minizip takes a non-const pointer and the index is shared between threads.
      unz64_file_pos position = entry->position;
      // The position may still lead to a valid record after the archive changed, so the name found
      // there is compared too.
      if (unzGoToFilePos64(m_file, &position) == UNZ_OK && currentNameIs(name)) return true;
      if (attempt == 0) index = ZipIndexCache::rebuild(m_path, m_stamp, m_file);
    }
    return false;
  }

 private:
  bool currentNameIs(const std::string& name) const {
    // A longer name is cut to fit, but size_filename still gives its full length. Looking for
    // "a.png" (5) at the record "a.png.bak" (9) therefore fails on the length.
    std::vector<char> current(name.size() + 1);
    unz_file_info64 info;
    return unzGetCurrentFileInfo64(m_file, &info, current.data(), current.size(), nullptr, 0, nullptr, 0) ==
               UNZ_OK &&
           info.size_filename == name.size() &&
           name.compare(0, name.size(), current.data(), name.size()) == 0;
  }

  std::string m_path;
  // Must stay declared before m_file: members are initialised in this order, and opening the
  // archive fills the stamp.
  ZipFileStamp m_stamp;
  unzFile m_file;
};

}  // namespace

FileUtils* FileUtils::getInstance() {
  if (!s_instance) s_instance = std::make_unique<FileUtils>();
  return s_instance.get();
}

// Pointers from getInstance dangle after this, and the next getInstance builds an object with no
// paths and no password.
void FileUtils::destroyInstance() { s_instance.reset(); }

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

bool FileUtils::setPackagePath(const std::string& path) {
  m_packagePath = path;
  // The old reader goes first, so a failed open leaves no package rather than the previous one.
  m_package.reset();
  if (path.empty()) return false;
  auto reader = std::make_unique<ZipArchiveReader>(path, s_packageRoot);
  if (!reader->isOpen()) return false;
  m_package = std::move(reader);
  return true;
}

void FileUtils::setWritablePath(const std::string& dir) { m_writablePath = withSeparator(dir); }

std::string FileUtils::getArchivePath() const {
  return m_writablePath.empty() ? std::string() : m_writablePath + s_archiveName;
}

void FileUtils::setSearchPath(const std::string& dir) {
  if (dir.empty()) {
    m_searchPath.clear();
    return;
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  // readAbsolute compares this prefix as plain text, hence the normal form: "data/../res" under
  // /home/g becomes "/home/g/res/". If the absolute path cannot be found, the directory is kept as
  // given.
  m_searchPath = withSeparator(ec ? dir : absolute.lexically_normal().string());
}

void FileUtils::setArchivePassword(const std::string& password) {
  // The same password again passes, a different one is refused and the first stays. The separate
  // flag makes an empty password count as set.
  if (!ENGINE_CHECK(!m_passwordSet || password == m_password, "the archive password is set twice")) return;
  m_password = password;
  m_passwordSet = true;
}

std::string FileUtils::packageEntryFor(const std::string& name) const {
  if (!m_package || name.empty()) return std::string();
  // "a.png" is looked up as "assets/a.png". The name "assets/a.png" is first tried as
  // "assets/assets/a.png" and then as it stands, so resolving a name twice does no harm.
  std::string entry = s_packageRoot + name;
  if (m_package->fileExists(entry)) return entry;
  // A name that fullPathForFilename already turned into its entry.
  if (startsWith(name, s_packageRoot) && m_package->fileExists(name)) return name;
  return std::string();
}

std::string FileUtils::searchPathFileFor(const std::string& name) const {
  if (m_searchPath.empty() || name.empty()) return std::string();
  std::string path = m_searchPath + name;
  return isRegularFile(path) ? path : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty() || isAbsolutePath(name)) return name;
  std::string entry = packageEntryFor(name);
  if (!entry.empty()) return entry;
  std::string file = searchPathFileFor(name);
  if (!file.empty()) return file;
  return name;
}

bool FileUtils::isFileExist(const std::string& name) const {
  if (name.empty()) return false;
  if (isAbsolutePath(name)) return isRegularFile(name);
  if (!packageEntryFor(name).empty() || !searchPathFileFor(name).empty()) return true;
  // The listing alone decides here; an entry that is listed but does not read back whole still
  // exists by this answer, though getFileData reports it missing.
  if (ScopedUnzip(getArchivePath()).locate(name)) return true;
  return !m_writablePath.empty() && isRegularFile(m_writablePath + name);
}

bool FileUtils::removeFile(const std::string& path) const {
  // Only a relative path needs the writable directory; an absolute one is removed without it.
  if (path.empty() || (!isAbsolutePath(path) && m_writablePath.empty())) {
    ENGINE_LOG_WARNING("cannot remove the file %s: no writable path", path.c_str());
    return false;
  }
  const std::string target = isAbsolutePath(path) ? path : m_writablePath + path;
  if (std::remove(target.c_str()) == 0) return true;
  ENGINE_LOG_WARNING("cannot remove the file %s", target.c_str());
  return false;
}

FileData FileUtils::getFileData(const std::string& name, const char* mode) const {
  FileData data = isAbsolutePath(name) ? readAbsolute(name, mode) : readRelative(name, mode);
  if (data.isMissing()) ENGINE_LOG_WARNING("Get data from file(%s) failed!", name.c_str());
  return data;
}

FileData FileUtils::readRelative(const std::string& name, const char* mode) const {
  if (name.empty()) return FileData::missing();
  std::string entry = packageEntryFor(name);
  if (!entry.empty()) return m_package->getFileData(entry, ZipHandle::Second);
  std::string file = searchPathFileFor(name);
  if (!file.empty()) return readDiskFile(file, mode);
  bool held = false;
  FileData data = getFileDataFromZipPW(getArchivePath(), name, m_password, &held);
  // Once the archive lists the name its answer is final, even a missing one: an entry that fails
  // to read is not replaced by a file of that name in the writable directory.
  if (held) return data;
  if (m_writablePath.empty()) return FileData::missing();
  return readDiskFile(m_writablePath + name, mode);
}

FileData FileUtils::readAbsolute(const std::string& path, const char* mode) const {
  if (isRegularFile(path)) return readDiskFile(path, mode);
  // The desktop's data directory stands in for the package: a name under it
  // that is not on disk is the archive entry of the rest of the name.
  if (!m_searchPath.empty() && startsWith(path, m_searchPath) && path.size() > m_searchPath.size()) {
    return getFileDataFromZipPW(getArchivePath(), path.substr(m_searchPath.size()), m_password);
  }
  return FileData::missing();
}

FileData FileUtils::getFileDataFromZipPW(const std::string& archivePath, const std::string& entryName,
                                         const std::string& password, bool* held) {
  // Set first, so that every early return reports the entry as not held.
  if (held) *held = false;
  if (archivePath.empty() || entryName.empty() || !isRegularFile(archivePath)) return FileData::missing();
  ScopedUnzip archive(archivePath);
  if (!archive.get()) {
    ENGINE_LOG_WARNING("cannot open the zip archive %s", archivePath.c_str());
    return FileData::missing();
  }
  if (!archive.locate(entryName)) return FileData::missing();
  // Set before the read, so the caller can tell a listed entry that failed to read from one that
  // is not there.
  if (held) *held = true;
  return readCurrentZipEntry(archive.get(), entryName, password.c_str());
}

FileData FileUtils::readDiskFile(const std::string& path, const char* mode) {
  if (!isRegularFile(path)) return FileData::missing();
  std::FILE* file = std::fopen(path.c_str(), mode ? mode : "rb");
  if (!file) return FileData::missing();
  std::vector<unsigned char> bytes;
  std::error_code ec;
  const auto expected = fs::file_size(path, ec);
  // The size only saves reallocations. The loop reads until fread gives nothing, so a file that
  // changed length meanwhile is still read to its end.
  if (!ec) bytes.reserve(static_cast<std::size_t>(expected));
  unsigned char chunk[65536];
  std::size_t count;
  while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + count);
  // fread returns 0 at the end and on an error alike, so the stream is asked which it was, before
  // fclose ends it. After an error the bytes already read are dropped instead of passing for the
  // whole file.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    ENGINE_LOG_WARNING("read error on the file %s", path.c_str());
    return FileData::missing();
  }
  return FileData(std::move(bytes));
}

}  // namespace engine
