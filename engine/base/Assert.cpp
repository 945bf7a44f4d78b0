#include "engine/base/Assert.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {

void assertFailed(const char* condition, const char* file, int line) {
  // Straight to stderr as well: the sink may be the very thing that broke.
  std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", condition, file, line);
  std::fflush(stderr);
  std::abort();
}

void checkFailed(const char* condition, const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = formatStringV(format, args);
  va_end(args);
  logMessage(LogLevel::Error, "check failed: %s (%s:%d) %s", condition, file, line, message.c_str());
}

}  // namespace engine
