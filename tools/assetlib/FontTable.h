#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetlib {

// The font table (assets/fonts.txt): a name, then font files; "*" is the fallback.
using FontTable = std::map<std::string, std::vector<std::string>>;

FontTable parseFontTable(const std::string& text);

// The first existing file of the name's entry, then of the fallback; empty when none exists.
std::string resolveFont(const FontTable& table, const std::string& name);

}  // namespace assetlib
