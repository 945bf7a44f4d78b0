#pragma once

// Collects the log lines written while it lives (debug lines left out), for
// tests that assert the warning a bad input must give. Local to these suites
// until the shared test support provides one.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine_test {

class CapturedLog {
 public:
  CapturedLog() {
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Debug) m_lines.push_back(line);
    });
  }
  ~CapturedLog() { engine::setLogSink({}); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<std::string>& lines() const { return m_lines; }
  std::size_t size() const { return m_lines.size(); }
  void clear() { m_lines.clear(); }
  // How many lines hold `part`.
  std::size_t count(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& line : m_lines) n += line.find(part) != std::string::npos;
    return n;
  }

 private:
  std::vector<std::string> m_lines;
};

}  // namespace engine_test
