#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace toolstest {

// Collects log lines while alive.
struct CapturedLog {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  CapturedLog() {
    engine::setLogSink([this](engine::LogLevel l, const std::string& s) { lines.emplace_back(l, s); });
  }
  ~CapturedLog() { engine::setLogSink({}); }
  bool contains(const std::string& text) const {
    for (const auto& l : lines) {
      if (l.second.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// The exit status of a shell command.
inline int run(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder under the test output folder (or /tmp), removed at the end.
struct TempDir {
  std::string path;
  TempDir() {
    const char* base = std::getenv("GH_TEST_OUTPUT_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/tools-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path = buffer.data();
  }
  ~TempDir() {
    if (!path.empty()) run("rm -rf '" + path + "'");
  }
};

}  // namespace toolstest
