/*
 * Parses the font table and picks the first installed file for a name. Names without files are
 * ignored, and the first line for a name wins over later ones.
 */
#include "tools/assetlib/FontTable.h"

#include "tools/assetlib/Files.h"
#include "tools/assetlib/TableLine.h"

namespace assetlib {

FontTable parseFontTable(const std::string& text) {
  FontTable table;
  forEachTableLine(text, false, [&](const TableLine& l) {
    if (l.words.size() >= 2 && !table.count(l.words[0]))
      table[l.words[0]] = {l.words.begin() + 1, l.words.end()};
  });
  return table;
}

std::string resolveFont(const FontTable& table, const std::string& name) {
  // The fallback is also tried when the name has an entry but none of its files exists.
  for (const std::string& key : {name, std::string("*")}) {
    auto it = table.find(key);
    if (it == table.end()) continue;
    for (const std::string& file : it->second) {
      if (fileExists(file)) return file;
    }
  }
  return "";
}

}  // namespace assetlib
