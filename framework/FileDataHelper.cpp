/*
 * Copies a file read by the engine into a buffer one byte longer, for the closing zero; a missing
 * and an empty file give equal results.
 */
#include "framework/FileDataHelper.h"

#include "engine/io/FileUtils.h"

FileBuffer getFileData(const std::string& name, const char* mode) {
  engine::FileData read = engine::FileUtils::getInstance()->getFileData(name, mode);
  if (read.empty()) return FileBuffer();
  std::vector<char> bytes;
  bytes.reserve(read.size() + 1);
  bytes.assign(read.bytes(), read.bytes() + read.size());
  bytes.push_back('\0');
  return FileBuffer(std::move(bytes));
}
