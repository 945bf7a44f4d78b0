#pragma once

#include <string>

#include "framework/GameSettings.h"

namespace desktop {

// The settings the desktop hands to the library: the build's settings file (a
// JSON object; string values only, other keys ignored with a warning), then
// the environment, which overrides it (GH2_ARCHIVE_PASSWORD,
// GH2_ANALYTICS_APP_KEY, GH2_BACKEND_HOST, GH2_BACKEND_APP_ID,
// GH2_BACKEND_APP_KEY); an empty variable overrides too. A missing file gives a warning; values are never
// logged.
Corvale::GameSettings::Pairs readDesktopSettings(const std::string& settingsPath);

}  // namespace desktop
