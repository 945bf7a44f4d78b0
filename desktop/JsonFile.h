#pragma once

#include <json/json.h>

#include <cstddef>
#include <functional>
#include <string>

namespace desktop {

// A file in the document directory, given with or without a trailing separator.
std::string docFilePath(const std::string& docDir, const char* name);

// The host's files are small: a larger one is damaged, and is never read whole.
constexpr std::size_t kMaxHostFileBytes = 1024 * 1024;

enum class HostFileRead { Missing, Read, Unreadable, TooLarge };
// The whole file into `bytes` when it is a regular file of at most
// kMaxHostFileBytes. Nothing but a regular file is opened (a FIFO never blocks).
HostFileRead readHostFile(const std::string& path, std::string& bytes);

// The desktop host's small JSON files.
enum class JsonFileState { Missing, Read, Malformed, TooLarge };
// What is wrong with a Malformed or TooLarge file, for its log line.
const char* jsonFileProblem(JsonFileState state);

// Parses the whole file into `out`; a file that is there but is no JSON object,
// or cannot be read, is Malformed (`out` then a null value).
JsonFileState readJsonObjectFile(const std::string& path, Json::Value& out);

// Compact JSON with UTF-8 kept as it is.
std::string writeJsonCompact(const Json::Value& value);

// Writes the bytes to path + ".tmp", syncs and closes it, renames it over the
// file and syncs the directory, so a killed process or a lost power supply
// leaves the old file or the new one. False (one line naming the step) on
// failure; the temporary is removed then.
bool replaceFileAtomically(const std::string& path, const std::string& bytes);

enum class ReplaceStep { Open, Write, Sync, Close, Rename, SyncDirectory };
// Test seam: a hook that answers true makes that step fail. Empty: no faults.
void setReplaceFaultHook(std::function<bool(ReplaceStep)> hook);

}  // namespace desktop
