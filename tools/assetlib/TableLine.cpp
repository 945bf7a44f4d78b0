/*
 * Splits a text into lines and words with string streams, which skip spaces, tabs and carriage
 * returns, and hands each line with content to the visitor.
 */
#include "tools/assetlib/TableLine.h"

#include <sstream>

namespace assetlib {

std::string TableLine::option(const std::string& key, const std::string& fallback) const {
  auto it = options.find(key);
  return it == options.end() ? fallback : it->second;
}

void forEachTableLine(const std::string& text, bool splitOptions,
                      const std::function<void(const TableLine&)>& visit) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so numbers match the file.
    ++number;
    TableLine line;
    line.number = number;
    std::istringstream words(raw);
    std::string word;
    while (words >> word) {
      if (word[0] == '#') break;
      size_t eq = word.find('=');
      if (splitOptions && eq != std::string::npos && eq > 0) {
        // Splits at the first "=": "a=b=c" stores "b=c" under "a". A repeated key keeps its last
        // value.
        line.options[word.substr(0, eq)] = word.substr(eq + 1);
      } else {
        line.words.push_back(word);
      }
    }
    if (!line.words.empty() || !line.options.empty()) visit(line);
  }
}

}  // namespace assetlib
