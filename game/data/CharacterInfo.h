#pragma once

#include <map>
#include <string>

namespace Corvale {

// One character: the player characters 1 to 12 (also the chapter bosses) and
// the side-map characters 101 and up.
//
// "charInfo.txt": per record an id line (words after the number are
// skipped), then five whole lines kept as written: name, description,
// detailTitle, detailText, quote. An id of 0 or below ends the table.
class CharacterInfo {
 public:
  static constexpr const char* kFileName = "charInfo.txt";

  int id = 0;
  std::string name;
  std::string description;
  std::string detailTitle;
  std::string detailText;
  // Kept, not read.
  std::string quote;

  // Empties the table and reads the file of the player's language.
  static void load();
  static void loadFromText(const std::string& text, const std::string& fileName);
  // Stores a copy unless the id is present.
  static void add(const CharacterInfo& info);
  static const CharacterInfo* getByIndex(int id);

  static std::map<int, CharacterInfo> m_dataMap;
};

}  // namespace Corvale
