/*
 * Keeps the archive password in a JSON settings file. Both public functions that take a path load
 * it through readSettings and accept a password only if isArchivePassword does, but
 * ensureArchivePassword goes on from an empty object when loading fails, where readArchivePassword
 * gives up. An empty string is the failure result of both.
 */
#include "tools/assetlib/Settings.h"

#include <json/json.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "tools/assetlib/Files.h"

namespace assetlib {
namespace {

const char* const kPasswordKey = "archivePassword";
// Settings a developer fills in by hand; the file gets them empty.
const char* const kEmptyKeys[] = {"backendHost", "backendAppId", "backendAppKey"};

bool readSettings(const std::string& path, Json::Value& root, bool quiet) {
  std::ifstream in(path);
  if (!in) {
    if (!quiet) ENGINE_LOG_ERROR("settings file %s is missing", path.c_str());
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!engine::parseJsonText(text, root, error) || !root.isObject()) {
    ENGINE_LOG_WARNING("settings file %s is not a JSON object", path.c_str());
    // Drops whatever the parser left, since ensureArchivePassword goes on to look up keys, which
    // needs an object.
    root = Json::Value(Json::objectValue);
    return false;
  }
  return true;
}

std::string randomHex(size_t digits) {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string out;
  // Each digit is an independent draw from 0 to 15, so 32 of them carry 128 bits.
  for (size_t i = 0; i < digits; ++i) out += "0123456789abcdef"[nibble(device)];
  return out;
}

}  // namespace

bool isArchivePassword(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string ensureArchivePassword(const std::string& settingsPath) {
  Json::Value root(Json::objectValue);
  readSettings(settingsPath, root, true);
  bool changed = false;
  for (const char* key : kEmptyKeys) {
    // Only presence counts: a value already there, even an empty one, is kept.
    if (root.isMember(key)) continue;
    root[key] = "";
    changed = true;
  }
  // Looking up an absent key inserts a null, which is why the warning below appears for a wrong
  // value but not for a missing one.
  const Json::Value& current = root[kPasswordKey];
  std::string password;
  if (current.isString() && isArchivePassword(current.asString())) {
    password = current.asString();
  } else {
    if (!current.isNull()) ENGINE_LOG_WARNING("settings: %s is invalid; a new one is made", kPasswordKey);
    password = randomHex(32);
    root[kPasswordKey] = password;
    changed = true;
  }
  // A complete file is not written again, so its layout stays as it was.
  if (!changed) return password;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "  ";
  std::string text = Json::writeString(writer, root) + "\n";
  if (!writeFile(settingsPath, text)) return "";
  ENGINE_LOG_INFO("settings: wrote %s", settingsPath.c_str());
  return password;
}

std::string readArchivePassword(const std::string& settingsPath) {
  Json::Value root;
  if (!readSettings(settingsPath, root, false)) return "";
  const Json::Value& value = root[kPasswordKey];
  if (!value.isString() || !isArchivePassword(value.asString())) {
    ENGINE_LOG_ERROR("settings file %s has no valid %s", settingsPath.c_str(), kPasswordKey);
    return "";
  }
  return value.asString();
}

}  // namespace assetlib
