#pragma once

#include <string>

namespace assetlib {

// The build's settings file (JSON). Its "archivePassword" is 32 lower-case hex digits.
bool isArchivePassword(const std::string& text);

// Makes sure the settings file holds a valid archive password, writing a new
// random one when the file or the key is missing or invalid, and adds the
// backend's settings (backendHost, backendAppId, backendAppKey) empty when
// they are missing; other keys and values are kept. Returns the password, or empty with a log line when the
// file cannot be written. The password itself is never logged.
std::string ensureArchivePassword(const std::string& settingsPath);

// The password of an existing settings file; empty with a log line otherwise.
std::string readArchivePassword(const std::string& settingsPath);

}  // namespace assetlib
