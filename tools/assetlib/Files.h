#pragma once

#include <string>

namespace assetlib {

// Whole-file helpers of the tools. Each failure has its log line.
bool readFile(const std::string& path, std::string& out);
bool writeFile(const std::string& path, const std::string& bytes);  // makes the folders
bool makeParentDirs(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace assetlib
