#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

// Maps the font names game code uses to font files.
//
// Table format (assets/fonts.txt), one entry a line:
//   <name> <file> [<file>...]
// The first file that exists wins. Fields are separated by spaces or tabs,
// so paths hold none. The name "*" gives the fallback font, used for names
// not in the table and for code points a label's font lacks. A relative file
// is taken from the table's own folder (the package, for a build that ships
// its fonts). "#" starts a comment that runs to the end of the line; blank
// lines are ignored. A later entry of the same name replaces the earlier.
//
// Used on the game thread only.
class FontTable {
 public:
  using FileExists = std::function<bool(const std::string& path)>;

  FontTable();

  // Replaces the file check (the file system by default) for later loads.
  void setFileExists(FileExists exists);
  // Folder for relative files in later loads; a file load sets its own folder.
  void setBaseDirectory(const std::string& directory);

  // Replaces the table. Bad lines are logged with `sourceName` and their
  // number, and skipped. False when no entry was read.
  bool loadFromString(const std::string& text, const std::string& sourceName);
  bool loadFromFile(const std::string& path);

  // The file for a font name. A name not in the table, or none of whose
  // files exist, gets the fallback file, with one log line per name. Empty
  // when there is no file at all.
  const std::string& fileForFont(const std::string& name) const;
  const std::string& fallbackFile() const { return m_fallback; }
  bool hasFont(const std::string& name) const;

 private:
  std::string resolve(const std::string& file) const;
  void clear();

  FileExists m_exists;
  std::string m_baseDirectory;
  std::unordered_map<std::string, std::string> m_files;  // empty: none of its files exists
  std::string m_fallback;
  mutable std::set<std::string> m_reported;
};

}  // namespace engine
