#include "desktop/DesktopLanguage.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace desktop {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

engine::LanguageType languageFromLocaleName(const char* name) {
  const std::string locale = name ? name : "";
  if (locale.empty() || locale == "C" || locale == "POSIX" || startsWith(locale, "C.") ||
      startsWith(locale, "en")) {
    return engine::LanguageType::English;
  }
  if (startsWith(locale, "zh_TW") || startsWith(locale, "zh_HK") || startsWith(locale, "zh_MO") ||
      startsWith(locale, "zh_Hant")) {
    return engine::LanguageType::ChineseTraditional;
  }
  if (startsWith(locale, "zh_CN") || startsWith(locale, "zh_SG") || startsWith(locale, "zh_Hans")) {
    return engine::LanguageType::ChineseSimplified;
  }
  // "zh" alone, or with only an encoding or modifier after it.
  if (locale == "zh" || startsWith(locale, "zh.") || startsWith(locale, "zh@")) {
    return engine::LanguageType::ChineseSimplified;
  }
  return engine::LanguageType::Other;
}

engine::LanguageType languageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return languageFromLocaleName(value);
  }
  return engine::LanguageType::English;
}

}  // namespace desktop
