#include "desktop/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace desktop {

std::string docFilePath(const std::string& docDir, const char* name) {
  if (docDir.empty()) return name;
  return docDir.back() == '/' ? docDir + name : docDir + "/" + name;
}

JsonFileState readJsonObjectFile(const std::string& path, Json::Value& out) {
  out = Json::Value();
  engine::FileData data = engine::FileUtils::readDiskFile(path);
  if (data.isMissing()) {
    // One that is there but cannot be read is not missing: taken as empty, the
    // next write would replace it.
    std::error_code error;
    return std::filesystem::exists(path, error) ? JsonFileState::Malformed : JsonFileState::Missing;
  }
  const char* begin = reinterpret_cast<const char*>(data.bytes());
  std::string error;
  Json::Value parsed;
  if (!engine::parseJsonText(begin, begin + data.size(), parsed, error) || !parsed.isObject()) {
    return JsonFileState::Malformed;
  }
  out = std::move(parsed);
  return JsonFileState::Read;
}

std::string writeJsonCompact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

bool replaceFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    ENGINE_LOG_ERROR("cannot write %s: %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    ENGINE_LOG_ERROR("cannot write %s: %s", temporary.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    ENGINE_LOG_ERROR("cannot replace %s: %s", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace desktop
