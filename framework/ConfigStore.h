#pragma once

#include <string>

namespace Corvale {

// The host's key-value store (GameHelper). A key never written reads 0 and "";
// a missing host method gives those too. Each key is used either as an int or
// as a string (ConfigKeys.h names them with their types).
std::string getConfigString(const std::string& key);
void saveConfigString(const std::string& key, const std::string& value);
int getConfigInt(const std::string& key);
void saveConfigInt(const std::string& key, int value);

}  // namespace Corvale
