// Packs the generated files into the resources archive and the package, with
// the archive password of the build's settings file (made there once).
#include <cstdio>
#include <string>

#include "tools/assetlib/Packer.h"
#include "tools/assetlib/Settings.h"

namespace {

const char* const kUsage =
    "usage: pack --settings FILE --files DIR --index FILE --res FILE --package FILE\n"
    "       pack --settings FILE --make-settings\n";

}  // namespace

// The exit code is 0 when the work is done, 1 when the password or the packing fails, and 2, with
// the usage text, for a bad command line.
int main(int argc, char** argv) {
  std::string settings;
  bool makeOnly = false;
  assetlib::PackOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--make-settings") {
      makeOnly = true;
      continue;
    }
    std::string* target = nullptr;
    if (arg == "--settings")
      target = &settings;
    else if (arg == "--files")
      target = &options.filesDir;
    else if (arg == "--index")
      target = &options.indexPath;
    else if (arg == "--res")
      target = &options.resPath;
    else if (arg == "--package")
      target = &options.packagePath;
    // An unknown option and an option without its value both end here. The word after an option is
    // taken as its value unread, so "--res --index" sets resPath to "--index".
    if (!target || i + 1 >= argc) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    *target = argv[++i];
  }
  if (settings.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  options.password = assetlib::ensureArchivePassword(settings);
  if (options.password.empty()) return 1;
  if (makeOnly) return 0;
  // Tested only after the makeOnly return, because --make-settings needs no path but the settings
  // file.
  if (options.filesDir.empty() || options.indexPath.empty() || options.resPath.empty() ||
      options.packagePath.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return assetlib::packAll(options) ? 0 : 1;
}
