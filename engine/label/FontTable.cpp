/*
 * Reads a text table of font names and candidate files, picks a file for each name at load time
 * and answers lookups from the result. The file check and the base folder are used only while
 * loading, so they must be set beforehand; a lookup tests no files. A reload replaces the entries,
 * the fallback and the record of names already reported.
 */
#include "engine/label/FontTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

const char* const kFallbackName = "*";

std::vector<std::string> fieldsOf(const std::string& line) {
  // Without a "#" find gives npos and the whole line is kept. Reading by whitespace also drops the
  // "\r" of a Windows line end.
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

FontTable::FontTable()
    : m_exists([](const std::string& path) {
        // The overload with an error code returns false on failure instead of throwing.
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
      }) {}

void FontTable::setFileExists(FileExists exists) { m_exists = std::move(exists); }

void FontTable::setBaseDirectory(const std::string& directory) { m_baseDirectory = directory; }

std::string FontTable::resolve(const std::string& file) const {
  if (m_baseDirectory.empty() || std::filesystem::path(file).is_absolute()) return file;
  return (std::filesystem::path(m_baseDirectory) / file).string();
}

void FontTable::clear() {
  m_files.clear();
  m_fallback.clear();
  m_reported.clear();
}

bool FontTable::loadFromString(const std::string& text, const std::string& sourceName) {
  clear();
  std::istringstream in(text);
  int number = 0;
  int entries = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.empty()) continue;
    if (fields.size() == 1) {
      ENGINE_LOG_WARNING("font table %s line %d: font \"%s\" names no file; line skipped", sourceName.c_str(),
                         number, fields[0].c_str());
      continue;
    }
    std::string found;
    for (std::size_t i = 1; i < fields.size() && found.empty(); ++i) {
      const std::string path = resolve(fields[i]);
      if (m_exists(path)) found = path;
    }
    // A name without a file is still stored, with an empty path, so later lookups take the
    // fallback without a second warning.
    if (found.empty()) {
      ENGINE_LOG_WARNING("font table %s line %d: no file of font \"%s\" exists%s", sourceName.c_str(), number,
                         fields[0].c_str(), fields[0] == kFallbackName ? "" : "; the fallback font is used");
    }
    if (fields[0] == kFallbackName) {
      m_fallback = found;
    } else {
      m_files[fields[0]] = found;
    }
    ++entries;
  }
  if (entries == 0) ENGINE_LOG_WARNING("font table %s: no entries", sourceName.c_str());
  return entries > 0;
}

bool FontTable::loadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ENGINE_LOG_WARNING("font table %s: cannot open the file", path.c_str());
    clear();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Has to come before the parse, which resolves relative files against this folder.
  setBaseDirectory(std::filesystem::path(path).parent_path().string());
  return loadFromString(text.str(), path);
}

const std::string& FontTable::fileForFont(const std::string& name) const {
  const auto it = m_files.find(name);
  // The fallback is read at lookup time, so the "*" line may stand anywhere in the table. The
  // returned reference points into the table and must not be kept across a load.
  if (it != m_files.end()) return it->second.empty() ? m_fallback : it->second;
  if (m_reported.insert(name).second) {
    ENGINE_LOG_WARNING("font \"%s\" is not in the font table; using the fallback font \"%s\"", name.c_str(),
                       m_fallback.c_str());
  }
  return m_fallback;
}

bool FontTable::hasFont(const std::string& name) const { return m_files.count(name) != 0; }

}  // namespace engine
