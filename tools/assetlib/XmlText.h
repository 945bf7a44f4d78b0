#pragma once

#include <string>

namespace assetlib {

// The text with &, <, > and " escaped for an XML attribute or element.
std::string xmlEscape(const std::string& text);

}  // namespace assetlib
