#include "framework/KeywordStringVerifier.h"

#include "engine/io/FileUtils.h"
#include "framework/FileDataHelper.h"

namespace Corvale {
namespace {

constexpr const char* kWordFile = "sv.key";

// Byte by byte, never the C locale's classes, so no byte of a UTF-8 word
// counts as a separator.
bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

KeywordStringVerifier* KeywordStringVerifier::getInstance() {
  static KeywordStringVerifier* s_instance = new KeywordStringVerifier();
  return s_instance;
}

void KeywordStringVerifier::init() {
  // Tested first, so that a missing list leaves no miss line of the reader.
  if (!engine::FileUtils::getInstance()->isFileExist(kWordFile)) return;
  addWords(getFileData(kWordFile).toString());
}

void KeywordStringVerifier::addWords(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isAsciiSpace(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isAsciiSpace(text[at])) ++at;
    if (at > start) m_words.push_back(text.substr(start, at - start));
  }
}

bool KeywordStringVerifier::isStringOk(const std::string& name) const {
  for (const std::string& word : m_words) {
    const bool hit = word.size() < name.size() ? name.find(word) != std::string::npos
                                               : word.find(name) != std::string::npos;
    if (hit) return false;
  }
  return true;
}

}  // namespace Corvale
