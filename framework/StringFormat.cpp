#include "framework/StringFormat.h"

#include <cstdarg>
#include <cstdio>

namespace Corvale {

std::string createStringFromFormat(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) return std::string();
  return std::string(buffer);
}

}  // namespace Corvale
