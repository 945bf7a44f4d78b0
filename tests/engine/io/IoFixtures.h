#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace iotest {

// The archive password of the fixtures: 32 lower-case hex digits, as the
// settings give it.
inline const std::string kPassword = "5e1f0a9c3b7d42e68f0c1a2b3c4d5e6f";

// Every log line while it lives.
class LogLines {
 public:
  LogLines() {
    engine::setLogSink([this](engine::LogLevel, const std::string& line) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lines.push_back(line);
    });
  }
  ~LogLines() { engine::setLogSink({}); }

  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
  }
  int count(const std::string& part) {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

// Bytes that look like a binary file: every byte value, in a varying order.
inline std::string binaryBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed * 2654435761u + 1;
  for (char& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 16);
  }
  return bytes;
}

}  // namespace iotest
