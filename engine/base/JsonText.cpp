#include "engine/base/JsonText.h"

#include <json/reader.h>

#include <exception>
#include <memory>
#include <string>

namespace engine {

namespace {

// Far deeper than any file of ours, and under the reader's own limit (1000).
constexpr int kMaxNesting = 500;

// Whether arrays and objects nest past kMaxNesting, brackets in strings and
// comments not counted. The reader throws past its own limit, and its throws
// out of that deep recursion were seen to keep memory each time (the fuzz
// build's resident size grew without end), so such a text is refused first.
bool nestsTooDeep(const char* p, const char* end) {
  int depth = 0;
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      while (p < end && *p != '"') p += (*p == '\\' && p + 1 < end) ? 2 : 1;
      if (p < end) ++p;
    } else if (c == '/' && p < end && *p == '/') {
      while (p < end && *p != '\n') ++p;
    } else if (c == '/' && p < end && *p == '*') {
      for (++p; p < end && !(*p == '*' && p + 1 < end && p[1] == '/');) ++p;
      p = p + 1 < end ? p + 2 : end;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

bool parseJsonText(const char* begin, const char* end, Json::Value& root, std::string& error) {
  if (nestsTooDeep(begin, end)) {
    error = "arrays and objects nest deeper than " + std::to_string(kMaxNesting);
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  bool ok = false;
  try {
    ok = reader->parse(begin, end, &parsed, &errors);
  } catch (const std::exception& e) {
    errors = e.what();
  }
  if (!ok) {
    error = errors.substr(0, errors.find('\n'));
    if (error.empty()) error = "not JSON";
    return false;
  }
  root = std::move(parsed);
  error.clear();
  return true;
}

}  // namespace engine
