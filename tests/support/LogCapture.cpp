/*
 * Collects log lines by installing a sink that appends to m_lines. The mutex guards that list, so
 * lines may arrive from another thread while a test reads, and the readers return copies or
 * counts, not references.
 */
#include "tests/support/LogCapture.h"

namespace enginetest {

LogCapture::LogCapture(engine::LogLevel least) {
  engine::setLogSink([this, least](engine::LogLevel level, const std::string& text) {
    // Lines below the threshold are dropped here, so a later count() with a lower level cannot
    // find them.
    if (level < least) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(Line{level, text});
  });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

// Counts lines, not occurrences: a line that holds the part twice adds one. The level is a
// minimum.
size_t LogCapture::count(const std::string& part, engine::LogLevel level) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  size_t n = 0;
  for (const Line& line : m_lines) {
    if (line.level >= level && line.text.find(part) != std::string::npos) ++n;
  }
  return n;
}

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

std::vector<std::string> LogCapture::texts() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> texts;
  texts.reserve(m_lines.size());
  for (const Line& line : m_lines) texts.push_back(line.text);
  return texts;
}

size_t LogCapture::size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines.size();
}

// Empties the list but leaves the sink installed, so capture goes on.
void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}

}  // namespace enginetest
