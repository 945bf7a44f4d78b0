#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Corvale {

// The settings the host hands to the library before launch, as name/value
// pairs (the desktop runner: its settings file, overridden by the
// environment). Values are secrets: nothing here logs one.
//
// A thin layer over the engine's settings store (engine/base/Settings.h),
// naming the game's own settings.
class GameSettings {
 public:
  // 32 lower-case hex digits, the same for every entry of the archive.
  static constexpr const char* kArchivePassword = "archivePassword";
  // 24 lower-case hex digits; may be empty on the desktop.
  static constexpr const char* kAnalyticsAppKey = "analyticsAppKey";
  // The cloud functions' backend: its host (an "http://" or "https://" prefix
  // is kept as the base; empty: no backend), application id and key.
  static constexpr const char* kBackendHost = "backendHost";
  static constexpr const char* kBackendAppId = "backendAppId";
  static constexpr const char* kBackendAppKey = "backendAppKey";
  static constexpr const char* kArchivePasswordEnv = "GH2_ARCHIVE_PASSWORD";
  static constexpr const char* kAnalyticsAppKeyEnv = "GH2_ANALYTICS_APP_KEY";
  static constexpr const char* kBackendHostEnv = "GH2_BACKEND_HOST";
  static constexpr const char* kBackendAppIdEnv = "GH2_BACKEND_APP_ID";
  static constexpr const char* kBackendAppKeyEnv = "GH2_BACKEND_APP_KEY";

  using Pairs = std::vector<std::pair<std::string, std::string>>;

  // Adds the pairs; a later pair replaces an earlier one of the same name.
  static void setSettings(const Pairs& pairs);
  static void setSetting(const std::string& name, const std::string& value);
  // Forgets the game's own settings (the names above).
  static void clearSettings();

  static bool hasSetting(const std::string& name);
  // "" when the setting was not given.
  static std::string getSetting(const std::string& name);

  static std::string getArchivePassword() { return getSetting(kArchivePassword); }
  static std::string getAnalyticsAppKey() { return getSetting(kAnalyticsAppKey); }

  // Whether a value has the form of its setting; a setting of no known form
  // always passes.
  static bool hasSettingForm(const std::string& name, const std::string& value);
  // One warning per known setting whose value lacks its form, naming the
  // setting (never the value). The values stay in use as given. Returns how
  // many warned.
  static int warnAboutSettingForms();
};

}  // namespace Corvale
