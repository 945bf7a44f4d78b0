#pragma once

#include <string>
#include <vector>

#include "tools/assetlib/Generator.h"

namespace assetlib {

// The entry whose presence marks a complete copy of the resources archive.
extern const char* const kReadyMarkerEntry;

struct PackOptions {
  std::string filesDir;     // the generated files, under their package paths
  std::string indexPath;    // the generator's index
  std::string resPath;      // the resources archive to write
  std::string packagePath;  // the package to write
  std::string password;     // the archive password
};

// Reads the generator's index; bad lines are logged and skipped.
std::vector<GeneratedFile> readIndex(const std::string& text);

// Writes "game.res" (every "res" file, each entry encrypted with the password)
// and the package (every "package" file and "game.res", all under "assets/").
// False with a log line; the marker entry must be among the "res" files.
bool packAll(const PackOptions& options);

}  // namespace assetlib
