/*
 * Keeps named text values in one mutex-guarded map and converts them on each read. The typed
 * getters go through lookup, which copies the value out under the lock; parsing and any warning
 * come after the lock is released, so a log sink may itself read settings. A failed parse answers
 * the caller's fallback.
 */
#include "engine/base/Settings.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool parseInt64(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be used: "12x" stops at x and is refused, and so is text with no digits.
  if (errno == ERANGE || end == text.c_str() || *end != '\0') return false;
  out = v;
  return true;
}

// Names the setting and the type only: the store also holds secrets.
void logBadValue(const std::string& name, const char* type) {
  ENGINE_LOG_WARNING("Settings: %s is not %s; the default is used", name.c_str(), type);
}

}  // namespace

Settings& Settings::getInstance() {
  static Settings s_settings;
  return s_settings;
}

void Settings::set(const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_values[name] = value;
}

void Settings::remove(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_values.erase(name);
}

void Settings::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_values.clear();
}

bool Settings::has(const std::string& name) const {
  std::string ignored;
  return lookup(name, ignored);
}

bool Settings::lookup(const std::string& name, std::string& value) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_values.find(name);
  if (it == m_values.end()) return false;
  value = it->second;
  return true;
}

std::string Settings::getString(const std::string& name, const std::string& fallback) const {
  std::string value;
  return lookup(name, value) ? value : fallback;
}

int64_t Settings::getInt64(const std::string& name, int64_t fallback) const {
  std::string value;
  if (!lookup(name, value)) return fallback;
  int64_t v = 0;
  if (!parseInt64(value, v)) {
    logBadValue(name, "an integer");
    return fallback;
  }
  return v;
}

int Settings::getInt(const std::string& name, int fallback) const {
  std::string value;
  if (!lookup(name, value)) return fallback;
  int64_t v = 0;
  // 3000000000 parses as 64 bits but exceeds INT_MAX, so it is a bad value here while getInt64
  // returns it.
  if (!parseInt64(value, v) || v < INT_MIN || v > INT_MAX) {
    logBadValue(name, "an integer");
    return fallback;
  }
  return static_cast<int>(v);
}

double Settings::getDouble(const std::string& name, double fallback) const {
  std::string value;
  if (!lookup(name, value)) return fallback;
  char* end = nullptr;
  double v = value.empty() ? 0 : std::strtod(value.c_str(), &end);
  // The empty check comes first because end is still null then; isfinite refuses "inf", "nan" and
  // overflow such as 1e999.
  if (value.empty() || *end != '\0' || !std::isfinite(v)) {
    logBadValue(name, "a number");
    return fallback;
  }
  return v;
}

bool Settings::getBool(const std::string& name, bool fallback) const {
  std::string value;
  if (!lookup(name, value)) return fallback;
  for (const char* yes : {"1", "true", "yes", "on"}) {
    if (strcasecmp(value.c_str(), yes) == 0) return true;
  }
  for (const char* no : {"0", "false", "no", "off"}) {
    if (strcasecmp(value.c_str(), no) == 0) return false;
  }
  // Reached by text in neither list, such as "2".
  logBadValue(name, "a flag");
  return fallback;
}

}  // namespace engine
