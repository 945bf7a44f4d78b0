#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/DesktopLanguage.h"

namespace {

using engine::LanguageType;

TEST(DesktopLanguageTest, LocaleNames) {
  struct Case {
    const char* name;
    LanguageType language;
  };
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
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
  setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(desktop::languageFromEnvironment(), LanguageType::ChineseTraditional);
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(desktop::languageFromEnvironment(), LanguageType::ChineseSimplified);
  unsetenv("LANG");
  unsetenv("LC_ALL");
  EXPECT_EQ(desktop::languageFromEnvironment(), LanguageType::English);
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(names[i], saved[i].c_str(), 1);
  }
}

}  // namespace
