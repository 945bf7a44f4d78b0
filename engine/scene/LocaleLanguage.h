#pragma once

#include "engine/scene/ApplicationDelegate.h"

namespace engine {

// The language of a locale name as a host gives it (LC_ALL, LC_MESSAGES and
// LANG on the desktop, the "language" setting of a JVM host): "zh_CN",
// "zh_SG", "zh_Hans..." and "zh" alone Simplified Chinese; "zh_TW", "zh_HK",
// "zh_MO", "zh_Hant..." Traditional; "en...", "C", "C.*", "POSIX" and ""
// English; anything else Other (which the game treats as English).
LanguageType languageFromLocaleName(const char* name);

}  // namespace engine
