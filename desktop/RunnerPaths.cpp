/*
 * Settles where a run reads its package and keeps its save files, before anything is started.
 * prepareRunPaths checks the package first, then fills in and creates the document directory. Each
 * step returns an empty string for success or a sentence for the player.
 */
#include "desktop/RunnerPaths.h"

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace desktop {
namespace {

// Describes the errno of the moment, so it has to be called before another system call can
// overwrite it.
std::string reason() { return std::strerror(errno); }

bool isDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p, each directory it makes private to the player.
bool makeDirectories(const std::string& dir) {
  // The search starts at 1 so that the slash of an absolute path gives no empty prefix. \"/a/b\"
  // makes \"/a\" and then \"/a/b\"; when no slash is left, substr returns the whole path.
  for (std::size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
    const std::string prefix = dir.substr(0, at);
    // EEXIST also comes back when a plain file has the name, which is why prepareDocDir asks
    // isDirectory afterwards.
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) return true;
  }
}

}  // namespace

std::string defaultDocDir() {
  // An empty or relative value is passed over, so the save directory does not depend on where the
  // program was started.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
    return std::string(data) + "/glimmerhunt2";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return std::string(home) + "/.local/share/glimmerhunt2";
  return "glimmerhunt2-data";
}

std::string prepareDocDir(const std::string& dir) {
  struct stat info;
  if (::stat(dir.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) return "the document directory " + dir + " is not a directory";
  } else if (!makeDirectories(dir) || !isDirectory(dir)) {
    return "the document directory " + dir + " cannot be made: " + reason();
  }
  // Creating a file in a directory takes both the write and the search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return "the document directory " + dir + " cannot be written: " + reason();
  return std::string();
}

std::string packageProblem(const std::string& path) {
  const std::string entry = std::string(engine::FileUtils::s_packageRoot) + engine::FileUtils::s_archiveName;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return "the package " + path + " cannot be opened: " + reason();
  if (!S_ISREG(info.st_mode)) return "the package " + path + " is not a file";
  // minizip directly: the engine's reader would add a log line of its own.
  unzFile package = unzOpen64(path.c_str());
  if (package == nullptr) return "the package " + path + " is not a zip archive";
  // The 1 asks for a case-sensitive match. The answer is kept in a variable so that the archive is
  // closed on both outcomes.
  const bool held = unzLocateFile(package, entry.c_str(), 1) == UNZ_OK;
  unzClose(package);
  return held ? std::string() : "the package " + path + " holds no " + entry;
}

std::string prepareRunPaths(RunnerOptions& options, const std::string& builtPackage) {
  if (options.packagePath.empty())
    return "no package: this build makes none (configure it with -DGH_BUILD_ASSETS=ON) and --package is not "
           "given";
  // Checked before the document directory, so a run that fails on its package leaves no new
  // directory behind.
  std::string problem = packageProblem(options.packagePath);
  if (!problem.empty()) {
    if (options.packagePath == builtPackage)
      problem += "; build it with: cmake --build " + std::string(GH_BUILD_BINARY_DIR) + " --target assets";
    return problem;
  }
  // Remembered before the field is filled, since afterwards a default looks like a given path.
  const bool defaulted = options.docDir.empty();
  if (defaulted) options.docDir = defaultDocDir();
  problem = prepareDocDir(options.docDir);
  if (problem.empty() && defaulted)
    ENGINE_LOG_INFO("document directory %s (--doc-dir picks another)", options.docDir.c_str());
  return problem;
}

}  // namespace desktop
