#pragma once

#include <string>

namespace desktop {

// Strict readers for flag values and script fields: the whole text must be
// the number, with no sign, spaces or trailing characters.
bool parseWholeNumber(const std::string& text, long long* out);
// A finite decimal number, with an optional sign.
bool parseDecimal(const std::string& text, float* out);

}  // namespace desktop
