/*
 * Expands one path with a number conversion into a list of paths, one per value of a range. The
 * range text is parsed into integers first, then each value is printed into the pattern in turn.
 * One search routine decides both what counts as a pattern and where the number goes, so the test
 * and the filling agree.
 */
#include "tools/assetlib/PathPattern.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Format.h"

namespace assetlib {
namespace {

// Limits the whole range, all its comma-separated parts together.
const size_t kMaxRangeValues = 10000;

bool parseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12a" fails on the end test. Numbers too
  // large for long come back as its extreme values and fail the bounds. The bounds also keep last
  // - first + 1 in parseRange well inside int.
  if (*end != '\0' || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

// Position of the one conversion and its width digits, or npos.
size_t findConversion(const std::string& path, size_t& length) {
  size_t pos = path.find('%');
  if (pos == std::string::npos) return pos;
  size_t i = pos + 1;
  while (i < path.size() && path[i] >= '0' && path[i] <= '9') ++i;
  if (i >= path.size() || path[i] != 'd') return std::string::npos;
  // A width must start with 0: "%03d" is accepted with length 4, "%3d" is not.
  if (i > pos + 1 && path[pos + 1] != '0') return std::string::npos;
  if (path.find('%', i) != std::string::npos) return std::string::npos;
  length = i + 1 - pos;
  return pos;
}

}  // namespace

bool parseRange(const std::string& text, std::vector<int>& values, std::string& error) {
  values.clear();
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    int first = 0;
    int last = 0;
    size_t dots = part.find("..");
    // A single number is parsed into both ends, giving a span of one value. "-2..-1" splits at the
    // dots into -2 and -1.
    bool ok = dots == std::string::npos
                  ? parseInt(part, first) && parseInt(part, last)
                  : parseInt(part.substr(0, dots), first) && parseInt(part.substr(dots + 2), last);
    if (!ok || last < first) {
      error = engine::formatString("bad range part \"%s\"", part.c_str());
      return false;
    }
    // Checked before the values are added, so an enormous span costs no memory: "1..10000" passes,
    // "0..10000" has one value too many.
    if (values.size() + static_cast<size_t>(last - first) + 1 > kMaxRangeValues) {
      error = "range too long";
      return false;
    }
    // Values keep the order of the text, and repeats stay: "1..3,2" gives 1, 2, 3, 2.
    for (int v = first; v <= last; ++v) values.push_back(v);
  }
  if (values.empty()) {
    error = "empty range";
    return false;
  }
  return true;
}

bool isPathPattern(const std::string& path) {
  size_t length = 0;
  return findConversion(path, length) != std::string::npos;
}

std::string fillPathPattern(const std::string& pattern, int value) {
  size_t length = 0;
  size_t pos = findConversion(pattern, length);
  if (pos == std::string::npos) return pattern;
  // The conversion is "%d" or "%0Nd": N is the zero-padded width.
  int width = length > 2 ? std::atoi(pattern.substr(pos + 1, length - 2).c_str()) : 0;
  // For "a%03d.png" and 7 the width is 3 and the result "a007.png". A minus sign takes up part of
  // the width, so -1 becomes "-01".
  std::string number = engine::formatString("%0*d", width, value);
  return pattern.substr(0, pos) + number + pattern.substr(pos + length);
}

bool expandPath(const std::string& path, const std::string& range, std::vector<std::string>& out,
                std::string& error) {
  bool pattern = isPathPattern(path);
  if (!pattern && path.find('%') != std::string::npos) {
    error = "a path may hold one %d and no other %";
    return false;
  }
  // True when exactly one of the two is present, a conversion or a range.
  if (pattern != !range.empty()) {
    error = pattern ? "a %d path needs range=" : "range= given for a path without %d";
    return false;
  }
  if (!pattern) {
    out.push_back(path);
    return true;
  }
  // Parsed in full before anything is appended, so a bad range leaves out unchanged.
  std::vector<int> values;
  if (!parseRange(range, values, error)) return false;
  for (int v : values) out.push_back(fillPathPattern(path, v));
  return true;
}

}  // namespace assetlib
