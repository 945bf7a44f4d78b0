/*
 * Passes the game's settings to the engine's shared store and checks the shape of their values.
 * The checks only warn: a value of the wrong form is still stored and returned. Names link the
 * parts, so a new setting may need a place in several lists below.
 */
#include "framework/GameSettings.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace Corvale {
namespace {

engine::Settings& store() { return engine::Settings::getInstance(); }

bool isLowerHex(const std::string& text, std::size_t digits) {
  // Upper-case digits fail too: with four digits asked for, "00ff" passes and "00FF" does not.
  if (text.size() != digits) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The backend's application id and key: 48 lower-case letters and digits.
bool isBackendToken(const std::string& text) {
  if (text.size() != 48) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// kBackendHost is left out because hasSettingForm passes any value of it. A new setting with a
// form needs an entry here as well as a branch there, or it is never warned about.
const char* const kCheckedSettings[] = {GameSettings::kArchivePassword, GameSettings::kAnalyticsAppKey,
                                        GameSettings::kBackendAppId, GameSettings::kBackendAppKey};

}  // namespace

void GameSettings::setSettings(const Pairs& pairs) {
  for (const auto& pair : pairs) store().set(pair.first, pair.second);
}

void GameSettings::setSetting(const std::string& name, const std::string& value) {
  setSettings({{name, value}});
}

void GameSettings::clearSettings() {
  // Removing by name leaves alone whatever else the shared store holds.
  for (const char* name : {kArchivePassword, kAnalyticsAppKey, kBackendHost, kBackendAppId, kBackendAppKey})
    store().remove(name);
}

bool GameSettings::hasSetting(const std::string& name) { return store().has(name); }

std::string GameSettings::getSetting(const std::string& name) { return store().getString(name); }

bool GameSettings::hasSettingForm(const std::string& name, const std::string& value) {
  // Unlike the settings below, an empty password fails, so one that was not given is warned about
  // as well.
  if (name == kArchivePassword) return isLowerHex(value, 32);
  // The desktop has no analytics service, so no key is a valid one there.
  if (name == kAnalyticsAppKey) return value.empty() || isLowerHex(value, 24);
  // Empty: no backend, every online feature fails softly.
  if (name == kBackendAppId || name == kBackendAppKey) return value.empty() || isBackendToken(value);
  return true;
}

int GameSettings::warnAboutSettingForms() {
  int warned = 0;
  for (const char* name : kCheckedSettings) {
    if (hasSettingForm(name, getSetting(name))) continue;
    ENGINE_LOG_WARNING("setting %s does not have its form; it is used as given", name);
    ++warned;
  }
  return warned;
}

}  // namespace Corvale
