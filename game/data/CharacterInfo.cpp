/*
 * Parses the character table into a static map keyed by id. load fetches the localized text and
 * loadFromText replaces the map's contents, so load comes before any lookup.
 */
#include "game/data/CharacterInfo.h"

#include "game/data/TableReader.h"

namespace Corvale {

std::map<int, CharacterInfo> CharacterInfo::m_dataMap;

void CharacterInfo::load() {
  std::string path;
  const std::string text = TableReader::readLocalizedTable(kFileName, path);
  loadFromText(text, path);
}

void CharacterInfo::loadFromText(const std::string& text, const std::string& fileName) {
  m_dataMap.clear();
  TableReader reader(text);
  for (int record = 1;; ++record) {
    CharacterInfo info;
    if (!reader.readIntField(info.id, fileName, record)) return;
    std::string rest;
    // Consumes the remainder of the id line, so that the next line read is the name.
    reader.readLine(rest);
    if (info.id <= 0) return;
    std::string* const lines[] = {&info.name, &info.description, &info.detailTitle, &info.detailText,
                                  &info.quote};
    for (std::string* line : lines) {
      // A record cut short is dropped whole; those before it stay.
      if (!reader.readLine(*line)) return;
    }
    add(info);
  }
}

void CharacterInfo::add(const CharacterInfo& info) { m_dataMap.emplace(info.id, info); }

// The pointer leads into the map and is invalid after the next load.
const CharacterInfo* CharacterInfo::getByIndex(int id) {
  const auto found = m_dataMap.find(id);
  return found == m_dataMap.end() ? nullptr : &found->second;
}

}  // namespace Corvale
