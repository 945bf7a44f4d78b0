/*
 * Formats a log line, drops debug lines while they are switched off, and hands the rest to the
 * installed sink or to stderr. The shared state sits in function-local statics, so logging works
 * even during static initialisation.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Format.h"

namespace engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& sink() {
  static LogSink s;
  return s;
}

bool debugFromEnvironment() {
  const char* v = std::getenv("ENGINE_DEBUG_LOG");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

std::atomic<bool>& debugEnabled() {
  // The environment is read once, on first use; setDebugLogEnabled overrides it from then on.
  static std::atomic<bool> enabled{debugFromEnvironment()};
  return enabled;
}

}  // namespace

void setLogSink(LogSink s) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  sink() = std::move(s);
}

void setDebugLogEnabled(bool enabled) { debugEnabled() = enabled; }

bool isDebugLogEnabled() { return debugEnabled(); }

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void logMessage(LogLevel level, const char* format, ...) {
  // Before any formatting, so a dropped debug line costs one atomic read.
  if (level == LogLevel::Debug && !isDebugLogEnabled()) return;

  va_list args;
  va_start(args, format);
  std::string line = formatStringV(format, args);
  va_end(args);
  while (!line.empty() && line.back() == '\n') line.pop_back();

  // Held while the sink runs: lines arrive one at a time, and a sink must not log or call
  // setLogSink itself.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (sink()) {
    sink()(level, line);
  } else {
    std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.c_str());
  }
}

}  // namespace engine
