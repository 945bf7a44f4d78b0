#include "framework/StringFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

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

namespace {

constexpr int kMaxWidth = 64;

// The conversion at format[start] ('%'): its end (one past the conversion
// letter, or past what was scanned), its flags-and-width text and its letter
// (0 when the text ends first or the width is too large).
struct Conversion {
  std::size_t end;
  std::string spec;
  char letter;
};

Conversion scanConversion(const std::string& format, std::size_t start) {
  std::size_t i = start + 1;
  while (i < format.size() && (format[i] == '-' || format[i] == '+' || format[i] == ' ' || format[i] == '0'))
    ++i;
  const std::size_t widthStart = i;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
  Conversion c{i, format.substr(start + 1, i - start - 1), 0};
  // A width of more than two digits is always beyond the limit.
  const bool widthTooLarge =
      i - widthStart > 2 || (i > widthStart && std::atoi(format.c_str() + widthStart) > kMaxWidth);
  if (!widthTooLarge && i < format.size()) {
    c.letter = format[i];
    c.end = i + 1;
  }
  return c;
}

}  // namespace

std::string formatFromData(const std::string& format, const std::vector<FormatArg>& args, const char* what) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;
  bool keptLiteral = false;
  std::size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    if (ch != '%') {
      out += ch;
      ++i;
      continue;
    }
    const Conversion c = scanConversion(format, i);
    if (c.letter == '%' && c.spec.empty()) {
      out += '%';
      i = c.end;
      continue;
    }
    const bool wantsInt = c.letter == 'd';
    const bool wantsText = c.letter == 's';
    if ((wantsInt || wantsText) && next < args.size() && args[next].isInt == wantsInt) {
      const FormatArg& arg = args[next++];
      // The conversion holds only the flag and digit characters checked above.
      if (wantsInt) {
        out += engine::formatString(("%" + c.spec + "d").c_str(), arg.number);
      } else {
        out += engine::formatString(("%" + c.spec + "s").c_str(), arg.text.c_str());
      }
      i = c.end;
      continue;
    }
    keptLiteral = true;
    out.append(format, i, c.end - i);
    i = c.end;
  }
  if (keptLiteral) {
    ENGINE_LOG_WARNING("format: a conversion of %s\"%s\" has no matching argument; kept as text",
                       what ? (std::string(what) + " ").c_str() : "", format.c_str());
  }
  return out;
}

}  // namespace Corvale
