/*
 * Walks through a table's text with a single position that the token, number and line readers
 * share and move forward. The number readers take a whole word first and then check it, so a bad
 * word is consumed as well. A missing file yields empty text, which the readers report as an
 * ordinary end.
 */
#include "game/data/TableReader.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/FileDataHelper.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

bool TableReader::isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool TableReader::readToken(std::string& out) {
  while (m_pos < m_text.size() && isSpace(m_text[m_pos])) ++m_pos;
  if (m_pos >= m_text.size()) return false;
  const std::size_t start = m_pos;
  while (m_pos < m_text.size() && !isSpace(m_text[m_pos])) ++m_pos;
  out.assign(m_text, start, m_pos - start);
  return true;
}

// out is written only on Ok, so a default set by the caller survives a failed read.
TableReader::IntResult TableReader::readInt(int& out, std::string* word) {
  std::string token;
  if (!readToken(token)) return IntResult::End;
  if (word) *word = token;
  std::size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  // A sign alone is not a number.
  if (i >= token.size()) return IntResult::NotANumber;
  long long value = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c < '0' || c > '9') return IntResult::NotANumber;
    value = value * 10 + (c - '0');
    // Checked at each digit so that value cannot overflow however long the word is. The extra 1
    // lets 2147483648 through for the negative case; without a minus sign the range check below
    // refuses it.
    if (value > static_cast<long long>(INT_MAX) + 1) return IntResult::NotANumber;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return IntResult::NotANumber;
  out = static_cast<int>(value);
  return IntResult::Ok;
}

TableReader::IntResult TableReader::readFloat(float& out, std::string* word) {
  std::string token;
  if (!readToken(token)) return IntResult::End;
  if (word) *word = token;
  std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
  const bool negative = token[0] == '-';
  double value = 0;
  double scale = 1;
  bool digits = false;
  bool point = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        // Each digit after the point weighs a tenth of the one before: 12.5 is 12 plus 5 times
        // 0.1. A second point or an exponent falls through to NotANumber.
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      return IntResult::NotANumber;
    }
  }
  // Accepts ".5" and "5." but not a lone point. The limit lies below the largest float, so the
  // cast stays in range.
  if (!digits || value > 3.0e38) return IntResult::NotANumber;
  out = static_cast<float>(negative ? -value : value);
  return IntResult::Ok;
}

// Starts right behind the last token, not at a new line: after readInt on "12\nabc" the first call
// gives an empty line and the second gives "abc".
bool TableReader::readLine(std::string& out) {
  if (m_pos >= m_text.size()) return false;
  const std::size_t start = m_pos;
  std::size_t end = m_text.find('\n', m_pos);
  if (end == std::string::npos) {
    end = m_text.size();
    m_pos = end;
  } else {
    m_pos = end + 1;
  }
  // The test against start keeps an empty line from looking at the character before it.
  if (end > start && m_text[end - 1] == '\r') --end;
  out.assign(m_text, start, end - start);
  return true;
}

bool TableReader::readIntField(int& out, const std::string& fileName, int record) {
  std::string word;
  switch (readInt(out, &word)) {
    case IntResult::Ok: return true;
    case IntResult::End: return false;
    case IntResult::NotANumber: break;
  }
  warnNotANumber(fileName, record, word);
  return false;
}

void TableReader::warnNotANumber(const std::string& fileName, int record, const std::string& word) {
  ENGINE_LOG_WARNING("%s: record %d: \"%s\" is not a number; the table ends here", fileName.c_str(), record,
                     word.c_str());
}

std::string TableReader::readTable(const std::string& fileName) {
  // Tested first, so a missing table is not the file utilities' miss either.
  if (!engine::FileUtils::getInstance()->isFileExist(fileName)) return std::string();
  return getFileData(fileName).toString();
}

std::string TableReader::readLocalizedTable(const char* fileName, std::string& path) {
  // path is set even when the file is missing, so the caller can still name it in a warning.
  // Without a player record the plain file name is used.
  path = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().getLocaleResPathFile(fileName) : fileName;
  return readTable(path);
}

}  // namespace Corvale
