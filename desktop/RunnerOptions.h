#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The runner's command line.
struct RunnerOptions {
  std::string docDir;
  std::string packagePath;  // the build's package unless --package is given
  bool headless = false;
  int frames = 0;  // 0: no limit (the run ends by quit or the window's close)
  std::string scriptPath;
  std::string screenshotPath;
  bool seedGiven = false;
  uint32_t seed = 0;
  // --level C:N[:T]: the level started after the first scene.
  bool levelGiven = false;
  int levelMap = 0;
  int levelNode = 0;
  int levelType = -1;  // -1: the level table's
  // --result: a result screen opens after start-up with these five values
  // (kind, win, experience, coins, grade), as a level's end would open it.
  bool resultGiven = false;
  std::array<int, 5> result{};
};

struct CommandLine {
  enum class Outcome { Run, Help, Error };
  Outcome outcome = Outcome::Run;
  RunnerOptions options;
  std::string error;  // for Error: what is wrong, naming the flag
};

// Parses the arguments after the program name. Flags take their value as the
// next argument or after '=' ("--frames 60", "--frames=60").
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string usageText(const std::string& program);

// The package the build made, or "" when the build knows of none.
std::string defaultPackagePath();

}  // namespace desktop
