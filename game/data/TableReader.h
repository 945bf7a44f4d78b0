#pragma once

#include <cstddef>
#include <string>

namespace Corvale {

// Reads a data table's text as a stream of tokens and lines, byte by byte.
// White space is ASCII space, tab, CR, LF, VT and FF only, never the locale's,
// so UTF-8 texts are never split.
class TableReader {
 public:
  enum class IntResult { Ok, End, NotANumber };

  explicit TableReader(std::string text) : m_text(std::move(text)) {}

  // The next word; false when only white space is left.
  bool readToken(std::string& out);
  // The next word as a signed decimal int. End: the text has ended;
  // NotANumber: the word is not a decimal number or lies outside the int
  // range (the word is consumed and kept in `word`).
  IntResult readInt(int& out, std::string* word = nullptr);
  // The next word as a decimal number: an optional sign, digits with at most
  // one '.', and at least one digit; read by hand, never by the C locale.
  IntResult readFloat(float& out, std::string* word = nullptr);
  // Everything from the position to the next line break, which is consumed
  // and not kept (nor a CR right before it); false at the end of the text.
  bool readLine(std::string& out);

  // readInt for a table's number field: false when the table ends there,
  // at the end of the text or (with a warning naming the file and the
  // record) at a word that is not a number.
  bool readIntField(int& out, const std::string& fileName, int record);
  // The warning of a number field holding `word`, which ends the table.
  static void warnNotANumber(const std::string& fileName, int record, const std::string& word);

  // The whole text of a table; a missing table is empty without a message.
  static std::string readTable(const std::string& fileName);
  // The whole text of a per-language table, from the player's language
  // folder; `path` is set to the name read.
  static std::string readLocalizedTable(const char* fileName, std::string& path);

  static bool isSpace(char c);

 private:
  std::string m_text;
  std::size_t m_pos = 0;
};

}  // namespace Corvale
