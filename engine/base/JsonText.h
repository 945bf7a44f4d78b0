#pragma once

#include <json/value.h>

#include <string>

namespace engine {

// Parses a whole JSON text (comments not kept). False, with the reader's first
// error line in `error`, for text that is not JSON — and for arrays and
// objects nested more than 500 deep, refused before the library reads them.
bool parseJsonText(const char* begin, const char* end, Json::Value& root, std::string& error);
inline bool parseJsonText(const std::string& text, Json::Value& root, std::string& error) {
  return parseJsonText(text.data(), text.data() + text.size(), root, error);
}

}  // namespace engine
