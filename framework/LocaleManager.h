#pragma once

#include <map>
#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// Stand-in until the locale tables land: an empty table, so a key comes back
// as itself. setText is the test seam for a translation.
class LocaleManager : public Singleton<LocaleManager> {
 public:
  static LocaleManager* init();
  static void destroy();

  // The text of the current language, or the key itself.
  static std::string getLocalizedString(const std::string& key);

  // Test seam: the text a key translates to; clearTexts forgets them all.
  static void setText(const std::string& key, const std::string& text);
  static void clearTexts();

 private:
  static std::map<std::string, std::string>& texts();
};

}  // namespace Corvale
