#pragma once

#include <memory>
#include <string>

#include "engine/io/FileData.h"

namespace engine {

class ZipArchiveReader;

// The engine's file access. The host gives the package (a zip whose game files
// sit under "assets/") and the writable directory; a desktop build may add
// one search path, a directory of the game's data on disk. The resources
// archive is the writable copy "game.res", whose entries carry the archive
// password.
//
// Paths and the password are set on the game thread before any worker starts;
// from then on getFileData, fullPathForFilename and isFileExist may be called
// from any thread.
class FileUtils {
 public:
  static constexpr const char* s_packageRoot = "assets/";
  static constexpr const char* s_archiveName = "game.res";
  // Beside the copy: the size and CRC-32 of the package entry it came from.
  static constexpr const char* s_archiveSourceName = "game.res.src";

  static FileUtils* getInstance();
  static void destroyInstance();

  FileUtils();
  ~FileUtils();
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  // Opens the package, listing its "assets/" entries. False when it cannot be
  // opened; the file utilities then work without a package.
  bool setPackagePath(const std::string& path);
  const std::string& getPackagePath() const { return m_packagePath; }
  ZipArchiveReader* getPackageReader() const { return m_package.get(); }

  // Stored with a trailing separator.
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return m_writablePath; }
  // The writable copy of the resources archive; "" while there is no
  // writable path.
  std::string getArchivePath() const;

  // The desktop's one search path: made absolute, stored with a trailing
  // separator; empty switches it off.
  void setSearchPath(const std::string& dir);
  const std::string& getSearchPath() const { return m_searchPath; }

  // Set once, from the settings. The value is never logged.
  void setArchivePassword(const std::string& password);

  static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

  // An absolute name as it is; a name the package holds: its package entry
  // ("assets/" + name); a file found in the search path: that file's path;
  // any other name as it is (it is then read from the archive).
  std::string fullPathForFilename(const std::string& name) const;
  // In the package, the search path, the archive or the writable directory.
  bool isFileExist(const std::string& name) const;
  // A relative path is taken in the writable directory.
  bool removeFile(const std::string& path) const;

  // The whole file. A relative name is looked for in the package, the search
  // path, the archive and the writable directory, in that order, and the first
  // place that holds it answers; an absolute name is read from disk in the
  // given mode. A miss logs "Get data from file(<name>) failed!".
  FileData getFileData(const std::string& name, const char* mode = "rb") const;

  // One entry of a password-protected archive, opened and closed for this read
  // alone, so that it shares no open handle between threads; only the
  // archive's entry list, immutable and built once per state of the file, is
  // kept between reads. Missing when the archive or the entry is not there or
  // the entry does not read back whole; held, when given, tells whether the
  // archive lists the entry.
  static FileData getFileDataFromZipPW(const std::string& archivePath, const std::string& entryName,
                                       const std::string& password, bool* held = nullptr);

  // A disk file read whole; missing when it is not a readable regular file.
  static FileData readDiskFile(const std::string& path, const char* mode = "rb");

 private:
  // The package entry that holds a relative name, or "" when none does.
  std::string packageEntryFor(const std::string& name) const;
  // The search-path file of a relative name when it exists, or "".
  std::string searchPathFileFor(const std::string& name) const;
  FileData readRelative(const std::string& name, const char* mode) const;
  FileData readAbsolute(const std::string& path, const char* mode) const;

  std::string m_packagePath;
  std::unique_ptr<ZipArchiveReader> m_package;
  std::string m_writablePath;
  std::string m_searchPath;
  std::string m_password;
  bool m_passwordSet = false;
};

}  // namespace engine
