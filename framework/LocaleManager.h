#pragma once

#include <map>
#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// The texts of the player's language: a table from the English text (the
// key) to its translation, read from a ".locale" file.
//
// The file is lines of `"key" = "value"`: the key between the first two
// double quotes, the value between the next two, no escapes. Reading stops at
// an empty line, at the line "End" and at a line without a double quote; a
// line with fewer than four quotes is skipped with a warning. The first entry
// of a key wins. A carriage return stays part of its line.
class LocaleManager : public Singleton<LocaleManager> {
 public:
  // The existing instance or a new one with an empty table.
  static LocaleManager* init();
  static void destroy();

  // Empties the table and reads the file through the engine's file reader; a
  // null path, a missing or an empty file leave it empty.
  void load(const char* path);
  // The same from a table's text in memory; `name` names it in log lines.
  void loadFromText(const std::string& text, const char* name);

  // The text of the loaded language, or the key itself when the table lacks
  // it or no instance exists.
  static std::string getLocalizedString(const std::string& key);

  const std::map<std::string, std::string>& getTable() const { return m_table; }

 private:
  std::map<std::string, std::string> m_table;
};

}  // namespace Corvale
