#pragma once

#include <string>
#include <vector>

namespace Corvale {

// The filter of player names: a name is refused when it contains a listed
// word or is part of one, byte for byte and case-sensitive. An empty list
// accepts every name.
class KeywordStringVerifier {
 public:
  // The one instance, made with an empty list on first use and never destroyed.
  static KeywordStringVerifier* getInstance();

  KeywordStringVerifier() = default;

  // Appends the words of "sv.key", separated by ASCII white space; a missing
  // or empty file adds nothing.
  void init();
  // Appends the words of a list's text in memory.
  void addWords(const std::string& text);
  bool isStringOk(const std::string& name) const;

 private:
  std::vector<std::string> m_words;
};

}  // namespace Corvale
