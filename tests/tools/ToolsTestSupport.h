/*
 * Helpers for tool tests: one keeps the engine's log lines in memory for searching, the other runs
 * a shell command and returns its exit status.
 */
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
    // The sink captures this object's address, so the object must stay where it was built.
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
  // -1 means the shell did not exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace toolstest
