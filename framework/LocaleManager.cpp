/*
 * Fills a table of translations from text and answers lookups from it, falling back to the key.
 * Loading a file and loading from memory share one parser, and either replaces the whole table.
 */
#include "framework/LocaleManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/FileDataHelper.h"

namespace Corvale {

LocaleManager* LocaleManager::init() {
  if (LocaleManager* existing = getSingletonPtr()) return existing;
  return new LocaleManager();
}

void LocaleManager::destroy() { delete getSingletonPtr(); }

void LocaleManager::load(const char* path) {
  m_table.clear();
  if (path == nullptr) return;
  ENGINE_LOG_INFO("language fileName %s", path);
  // Tested first, so that a missing table leaves no miss line of the reader.
  if (engine::FileUtils::getInstance()->isFileExist(path)) loadFromText(getFileData(path).toString(), path);
  ENGINE_LOG_INFO("delete fileName %s", path);
}

void LocaleManager::loadFromText(const std::string& text, const char* name) {
  m_table.clear();
  int lineNumber = 0;
  for (std::size_t start = 0; start <= text.size();) {
    // A missing newline gives npos, the largest size, so min turns it into the end of the text.
    // For "abc", start then becomes 4 and the loop ends.
    const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, lineEnd - start);
    start = lineEnd + 1;
    ++lineNumber;
    if (line.empty() || line == "End") return;
    std::size_t quotes[4];
    quotes[0] = line.find('"');
    // A blank line that ends in a carriage return is not empty, but it has no quote and so stops
    // the reading here.
    if (quotes[0] == std::string::npos) return;
    int found = 1;
    while (found < 4 && (quotes[found] = line.find('"', quotes[found - 1] + 1)) != std::string::npos) ++found;
    if (found < 4) {
      ENGINE_LOG_WARNING("%s line %d: an entry needs four double quotes; the line is skipped", name,
                         lineNumber);
      continue;
    }
    // In "Play" = "Jouer" the quotes stand at 0, 5, 9 and 15, so the key is 4 characters from 1
    // and the value 5 from 10.
    m_table.emplace(line.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1),
                    line.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1));
  }
}

std::string LocaleManager::getLocalizedString(const std::string& key) {
  const LocaleManager* locale = getSingletonPtr();
  if (locale == nullptr) return key;
  const auto found = locale->m_table.find(key);
  return found == locale->m_table.end() ? key : found->second;
}

}  // namespace Corvale
