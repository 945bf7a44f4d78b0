#pragma once

#include "engine/scene/LocaleLanguage.h"

namespace desktop {

using engine::languageFromLocaleName;

// The first non-empty of LC_ALL, LC_MESSAGES and LANG.
engine::LanguageType languageFromEnvironment();

}  // namespace desktop
