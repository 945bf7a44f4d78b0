#include "framework/GameSettings.h"

#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace Corvale {
namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, std::string> values;
};

Store& store() {
  static Store s;
  return s;
}

bool isLowerHex(const std::string& text, std::size_t digits) {
  if (text.size() != digits) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void GameSettings::setSettings(const Pairs& pairs) {
  std::lock_guard<std::mutex> lock(store().mutex);
  for (const auto& pair : pairs) store().values[pair.first] = pair.second;
}

void GameSettings::setSetting(const std::string& name, const std::string& value) {
  setSettings({{name, value}});
}

void GameSettings::clearSettings() {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().values.clear();
}

bool GameSettings::hasSetting(const std::string& name) {
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().values.count(name) != 0;
}

std::string GameSettings::getSetting(const std::string& name) {
  std::lock_guard<std::mutex> lock(store().mutex);
  auto found = store().values.find(name);
  return found == store().values.end() ? std::string() : found->second;
}

bool GameSettings::hasSettingForm(const std::string& name, const std::string& value) {
  if (name == kArchivePassword) return isLowerHex(value, 32);
  // The desktop has no analytics service, so no key is a valid one there.
  if (name == kAnalyticsAppKey) return value.empty() || isLowerHex(value, 24);
  return true;
}

int GameSettings::warnAboutSettingForms() {
  int warned = 0;
  for (const char* name : {kArchivePassword, kAnalyticsAppKey}) {
    if (hasSettingForm(name, getSetting(name))) continue;
    ENGINE_LOG_WARNING("setting %s does not have its form; it is used as given", name);
    ++warned;
  }
  return warned;
}

}  // namespace Corvale
