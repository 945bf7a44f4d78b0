#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace enginetest {

// Takes every log line at `least` or above while it lives, so a test can assert the line a
// bad input must give. Restores the stderr sink at the end. A test that counts every line
// it gets passes Info, so switching debug logging on cannot change its counts.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  explicit LogCapture(engine::LogLevel least = engine::LogLevel::Debug);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(const std::string& part) const { return count(part) > 0; }
  // Lines holding `part`, at `level` or above.
  size_t count(const std::string& part, engine::LogLevel level = engine::LogLevel::Debug) const;
  std::vector<Line> lines() const;
  // The lines' texts alone, in order.
  std::vector<std::string> texts() const;
  size_t size() const;
  bool empty() const { return size() == 0; }
  void clear();

 private:
  mutable std::mutex m_mutex;  // worker threads log too
  std::vector<Line> m_lines;
};

}  // namespace enginetest
