/*
 * Takes the language from the first locale variable that is set and not empty, or English when
 * there is none.
 */
#include "desktop/DesktopLanguage.h"

#include <cstdlib>
#include <initializer_list>

namespace desktop {

engine::LanguageType languageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return languageFromLocaleName(value);
  }
  return engine::LanguageType::English;
}

}  // namespace desktop
