#pragma once

#include <json/json.h>

#include <string>

namespace desktop {

// A file in the document directory, given with or without a trailing separator.
std::string docFilePath(const std::string& docDir, const char* name);

// The desktop host's small JSON files.
enum class JsonFileState { Missing, Read, Malformed };

// Parses the whole file into `out`; a file that is there but is no JSON object,
// or cannot be read, is Malformed (`out` then a null value).
JsonFileState readJsonObjectFile(const std::string& path, Json::Value& out);

// Compact JSON with UTF-8 kept as it is.
std::string writeJsonCompact(const Json::Value& value);

// Writes the bytes to path + ".tmp" and renames that over the file, so a
// killed process leaves the old file or the new one. False (logged) on failure.
bool replaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace desktop
