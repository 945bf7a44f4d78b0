#pragma once

#include <string>
#include <vector>

namespace assetlib {

// A range is a comma-separated list of numbers and spans: "1..5", "-2..-1,1..8", "3".
// False (with the reason) on a malformed range or one of more than 10,000 values.
bool parseRange(const std::string& text, std::vector<int>& values, std::string& error);

// Whether the path holds exactly one "%d" (or "%0Nd"), and no other "%".
bool isPathPattern(const std::string& path);

// The path with its one number conversion filled in.
std::string fillPathPattern(const std::string& pattern, int value);

// Expands a path over a range. A pattern without a range, a range without a
// pattern or a malformed range gives false and the reason.
bool expandPath(const std::string& path, const std::string& range, std::vector<std::string>& out,
                std::string& error);

}  // namespace assetlib
