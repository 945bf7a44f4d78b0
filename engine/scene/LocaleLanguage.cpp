/*
 * Maps a host's locale name to a LanguageType by case-sensitive tests tried in turn, the first
 * match deciding.
 */
#include "engine/scene/LocaleLanguage.h"

#include <string>

namespace engine {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

LanguageType languageFromLocaleName(const char* name) {
  // Null is treated as an empty name and so gives English.
  const std::string locale = name ? name : "";
  if (locale.empty() || locale == "C" || locale == "POSIX" || startsWith(locale, "C.") ||
      startsWith(locale, "en")) {
    return LanguageType::English;
  }
  if (startsWith(locale, "zh_TW") || startsWith(locale, "zh_HK") || startsWith(locale, "zh_MO") ||
      startsWith(locale, "zh_Hant")) {
    return LanguageType::ChineseTraditional;
  }
  // Prefix tests let suffixes through: "zh_CN.UTF-8" fails the Traditional tests and matches here,
  // while "zh_Hant_HK" has already returned above.
  if (startsWith(locale, "zh_CN") || startsWith(locale, "zh_SG") || startsWith(locale, "zh_Hans")) {
    return LanguageType::ChineseSimplified;
  }
  // "zh" alone, or with only an encoding or modifier after it.
  if (locale == "zh" || startsWith(locale, "zh.") || startsWith(locale, "zh@")) {
    return LanguageType::ChineseSimplified;
  }
  return LanguageType::Other;
}

}  // namespace engine
