/*
 * Builds a std::string from printf-style arguments in two passes, one to measure and one to write.
 */
#include "engine/base/Format.h"

#include <cstdio>
#include <vector>

namespace engine {

std::string formatStringV(const char* format, va_list args) {
  // Measuring uses up a va_list, so it works on a copy and args stays fresh for the second pass.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  return std::string(buf.data(), static_cast<size_t>(n));
}

std::string formatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = formatStringV(format, args);
  va_end(args);
  return s;
}

}  // namespace engine
