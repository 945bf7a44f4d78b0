/*
 * Gathers the game's settings as name and value pairs in one list: the strings of a JSON file
 * first, then the environment variables that are set. Nothing is deduplicated, so a name given in
 * both places is in the list twice, with the environment's pair last. A file that is missing,
 * malformed or too large adds no pairs, and the environment is still read.
 */
#include "desktop/DesktopSettings.h"

#include <cstdlib>

#include "desktop/JsonFile.h"
#include "engine/base/Log.h"

namespace desktop {

Corvale::GameSettings::Pairs readDesktopSettings(const std::string& settingsPath) {
  using Corvale::GameSettings;
  GameSettings::Pairs pairs;
  Json::Value parsed;
  const JsonFileState state = readJsonObjectFile(settingsPath, parsed);
  switch (state) {
    case JsonFileState::Missing:
      ENGINE_LOG_WARNING("settings file %s not found", settingsPath.c_str());
      break;
    case JsonFileState::Malformed:
    case JsonFileState::TooLarge:
      ENGINE_LOG_ERROR("settings file %s %s; it is ignored", settingsPath.c_str(), jsonFileProblem(state));
      break;
    case JsonFileState::Read:
      for (const std::string& name : parsed.getMemberNames()) {
        if (parsed[name].isString()) {
          pairs.emplace_back(name, parsed[name].asString());
        } else {
          ENGINE_LOG_WARNING("settings file %s: %s is not a string; ignored", settingsPath.c_str(),
                             name.c_str());
        }
      }
      break;
  }
  const std::pair<const char*, const char*> overrides[] = {
      {GameSettings::kArchivePassword, GameSettings::kArchivePasswordEnv},
      {GameSettings::kAnalyticsAppKey, GameSettings::kAnalyticsAppKeyEnv},
      {GameSettings::kBackendHost, GameSettings::kBackendHostEnv},
      {GameSettings::kBackendAppId, GameSettings::kBackendAppIdEnv},
      {GameSettings::kBackendAppKey, GameSettings::kBackendAppKeyEnv}};
  for (const auto& o : overrides) {
    // getenv() gives null just for an unset variable; one set to nothing still adds a pair, behind
    // the file's pair of that name.
    if (const char* value = std::getenv(o.second)) pairs.emplace_back(o.first, value);
  }
  return pairs;
}

}  // namespace desktop
