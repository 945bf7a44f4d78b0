/*
 * Reads and writes whole files for the tools and makes the folders a new file needs. Writing goes
 * through makeParentDirs first, and an existing file is replaced.
 */
#include "tools/assetlib/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/io/FileData.h"
#include "engine/io/FileUtils.h"

namespace assetlib {

bool readFile(const std::string& path, std::string& out) {
  const engine::FileData data = engine::FileUtils::readDiskFile(path);
  if (data.isMissing()) {
    ENGINE_LOG_ERROR("cannot read %s", path.c_str());
    return false;
  }
  out = data.toString();
  return true;
}

bool makeParentDirs(const std::string& path) {
  // The search starts at 1 to pass over a leading slash. For "a/b/c.png" it makes "a", then "a/b";
  // the part after the last slash is never made.
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    std::string dir = path.substr(0, pos);
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
      ENGINE_LOG_ERROR("cannot make folder %s: %s", dir.c_str(), std::strerror(errno));
      return false;
    }
  }
  return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  if (!makeParentDirs(path)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check brings out errors that appear only when buffered bytes are flushed.
  out.close();
  if (!out) {
    ENGINE_LOG_ERROR("cannot write %s", path.c_str());
    return false;
  }
  return true;
}

// A folder does not count as a file here.
bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace assetlib
