#pragma once

#include <string>

#include "desktop/RunnerOptions.h"

namespace desktop {

// The document directory of a run without --doc-dir:
// $XDG_DATA_HOME/glimmerhunt2, else ~/.local/share/glimmerhunt2, else
// ./glimmerhunt2-data.
std::string defaultDocDir();

// Makes the directory with its missing parents (mode 0700). "" when it is then
// a directory this process can write in; otherwise what is wrong, naming it.
std::string prepareDocDir(const std::string& dir);

// "" when the package opens as a zip that holds "assets/game.res"; otherwise
// what is wrong, naming the path.
std::string packageProblem(const std::string& path);

// The runner's paths before the first frame: the default document directory
// filled in, the directory made and the package checked. "" or the problem,
// which is a usage error; a problem with the build's own package says how to
// build it.
std::string prepareRunPaths(RunnerOptions& options, const std::string& builtPackage = defaultPackagePath());

}  // namespace desktop
