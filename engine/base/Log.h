#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every line that passes the level filter, without a trailing newline.
using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink (stderr by default); an empty function restores stderr.
// Safe to call from any thread, as are the log calls themselves.
void setLogSink(LogSink sink);

// Debug lines are dropped unless switched on here, by the setting
// "engineDebugLog", or by ENGINE_DEBUG_LOG=1 in the environment.
void setDebugLogEnabled(bool enabled);
bool isDebugLogEnabled();

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

const char* logLevelName(LogLevel level);

}  // namespace engine

#define ENGINE_LOG_DEBUG(...) ::engine::logMessage(::engine::LogLevel::Debug, __VA_ARGS__)
#define ENGINE_LOG_INFO(...) ::engine::logMessage(::engine::LogLevel::Info, __VA_ARGS__)
#define ENGINE_LOG_WARNING(...) ::engine::logMessage(::engine::LogLevel::Warning, __VA_ARGS__)
#define ENGINE_LOG_ERROR(...) ::engine::logMessage(::engine::LogLevel::Error, __VA_ARGS__)
