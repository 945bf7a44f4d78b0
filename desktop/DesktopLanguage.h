#pragma once

#include "engine/scene/ApplicationDelegate.h"

namespace desktop {

// The language of a locale name as LC_ALL, LC_MESSAGES and LANG give it:
// "zh_CN", "zh_SG", "zh_Hans..." and "zh" alone Simplified Chinese; "zh_TW",
// "zh_HK", "zh_MO", "zh_Hant..." Traditional; "en...", "C", "C.*", "POSIX"
// and "" English; anything else Other (which the game treats as English).
engine::LanguageType languageFromLocaleName(const char* name);

// The first non-empty of LC_ALL, LC_MESSAGES and LANG.
engine::LanguageType languageFromEnvironment();

}  // namespace desktop
