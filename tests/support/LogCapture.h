#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace enginetest {

// Takes every log line that passes the level filter while it lives, so a test can assert
// the line a bad input must give. Restores the stderr sink at the end.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(const std::string& part) const { return count(part) > 0; }
  // Lines holding `part`, at `level` or above.
  size_t count(const std::string& part, engine::LogLevel level = engine::LogLevel::Debug) const;
  std::vector<Line> lines() const;
  bool empty() const;
  void clear();

 private:
  mutable std::mutex m_mutex;  // worker threads log too
  std::vector<Line> m_lines;
};

}  // namespace enginetest
