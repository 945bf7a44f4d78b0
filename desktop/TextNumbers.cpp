/*
 * Parses whole text fields into numbers and writes *out only on success, so a caller's earlier
 * value survives a failure.
 */
#include "desktop/TextNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace desktop {

bool parseWholeNumber(const std::string& text, long long* out) {
  // At most 18 digits keeps n below 10^18, which fits a long long, so the loop cannot overflow.
  if (text.empty() || text.size() > 18) return false;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  *out = n;
  return true;
}

bool parseDecimal(const std::string& text, float* out) {
  if (text.empty()) return false;
  for (char c : text) {
    bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return false;  // no "inf", "nan", hex or spaces
  }
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Text such as "1e" or "1-2" passes the character filter but stops strtod early, which the end
  // pointer shows.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v) ||
      std::fabs(v) > std::numeric_limits<float>::max())
    return false;
  *out = static_cast<float>(v);
  return true;
}

}  // namespace desktop
