/*
 * Checks how a locale name, and then the environment's locale variables, select the game's
 * language. One test passes names directly; the other sets three variables and removes them step
 * by step to show which is consulted next.
 */
#include <gtest/gtest.h>

#include "desktop/DesktopLanguage.h"
#include "tests/support/EnvironmentVariable.h"

namespace {

using engine::LanguageType;

TEST(DesktopLanguageTest, LocaleNames) {
  struct Case {
    const char* name;
    LanguageType language;
  };
  // "zhx" guards against matching on the first two letters alone. The empty name, "C" and "POSIX"
  // count as English, while an unsupported language such as German is Other.
  const Case cases[] = {
      {"zh_CN.UTF-8", LanguageType::ChineseSimplified},
      {"zh_SG", LanguageType::ChineseSimplified},
      {"zh_Hans_CN", LanguageType::ChineseSimplified},
      {"zh", LanguageType::ChineseSimplified},
      {"zh.UTF-8", LanguageType::ChineseSimplified},
      {"zh_TW.UTF-8", LanguageType::ChineseTraditional},
      {"zh_HK", LanguageType::ChineseTraditional},
      {"zh_MO", LanguageType::ChineseTraditional},
      {"zh_Hant_TW", LanguageType::ChineseTraditional},
      {"en_US.UTF-8", LanguageType::English},
      {"en", LanguageType::English},
      {"C", LanguageType::English},
      {"C.UTF-8", LanguageType::English},
      {"POSIX", LanguageType::English},
      {"", LanguageType::English},
      {"de_DE.UTF-8", LanguageType::Other},
      {"zhx", LanguageType::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::languageFromLocaleName(c.name), c.language) << c.name;
}

TEST(DesktopLanguageTest, FirstNonEmptyVariableWins) {
  const testsupport::EnvironmentVariable all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
  // An empty LC_ALL is skipped, not read as the empty name, which would give English.
  all.set("");
  messages.set("zh_TW.UTF-8");
  lang.set("zh_CN.UTF-8");
  EXPECT_EQ(desktop::languageFromEnvironment(), LanguageType::ChineseTraditional);
  messages.unset();
  EXPECT_EQ(desktop::languageFromEnvironment(), LanguageType::ChineseSimplified);
  lang.unset();
  all.unset();
  EXPECT_EQ(desktop::languageFromEnvironment(), LanguageType::English);
}

}  // namespace
