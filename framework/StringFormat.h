#pragma once

#include <string>

namespace Corvale {

// printf-style formatting through a fixed buffer of 1024 bytes: output longer
// than 1023 characters is cut there, on purpose (callers build short texts).
std::string createStringFromFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Corvale
