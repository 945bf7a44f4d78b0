#pragma once

#include <string>
#include <vector>

namespace Corvale {

// printf-style formatting through a fixed buffer of 1024 bytes: output longer
// than 1023 characters is cut there, on purpose (callers build short texts).
std::string createStringFromFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One argument of formatFromData: an int or a text.
struct FormatArg {
  FormatArg(int value) : isInt(true), number(value) {}
  FormatArg(std::string value) : isInt(false), text(std::move(value)) {}
  FormatArg(const char* value) : isInt(false), text(value ? value : "") {}

  bool isInt;
  int number = 0;
  std::string text;
};

// Formats a text that comes from data (a translation, a table) and so cannot
// be trusted as a printf format. "%%" gives "%"; "%d" takes the next
// argument when it is an int, "%s" when it is a text, each with optional flags
// ("-", "+", " ", "0") and a width of at most 64. Any other conversion, one
// whose next argument has the other type, and one with no argument left stay
// in the text as written and take no argument; the text then gets one warning,
// naming `what` when given.
std::string formatFromData(const std::string& format, const std::vector<FormatArg>& args,
                           const char* what = nullptr);

}  // namespace Corvale
