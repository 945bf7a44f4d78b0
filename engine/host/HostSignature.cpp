/*
 * Parses a JNI signature from left to right with one index that readType() moves past each
 * descriptor it accepts; a refusal at any point makes the whole parse fail.
 */
#include "engine/host/HostSignature.h"

namespace engine {

namespace {

constexpr const char* kStringDescriptor = "Ljava/lang/String;";

// Reads one type descriptor at pos, advancing it.
std::optional<HostType> readType(const std::string& text, std::size_t& pos, bool answer) {
  if (pos >= text.size()) return std::nullopt;
  switch (text[pos]) {
    case 'I': ++pos; return HostType::Int;
    case 'Z': ++pos; return HostType::Bool;
    case 'V':
      // V is an answer only, so "(V)V" is refused.
      if (!answer) return std::nullopt;
      ++pos;
      return HostType::Void;
    case 'L':
      if (text.compare(pos, std::char_traits<char>::length(kStringDescriptor), kStringDescriptor) != 0) {
        return std::nullopt;
      }
      pos += std::char_traits<char>::length(kStringDescriptor);
      return HostType::String;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<HostSignature> HostSignature::parse(const std::string& text) {
  if (text.empty() || text[0] != '(') return std::nullopt;
  HostSignature signature;
  std::size_t pos = 1;
  while (pos < text.size() && text[pos] != ')') {
    std::optional<HostType> type = readType(text, pos, false);
    if (!type) return std::nullopt;
    signature.parameters.push_back(*type);
  }
  if (pos >= text.size()) return std::nullopt;
  ++pos;  // ')'
  std::optional<HostType> answer = readType(text, pos, true);
  // Text after the answer is refused as well. For "(Ljava/lang/String;I)Z" pos goes 1, 19, 20,
  // then 21 past the bracket and 22, the text's length.
  if (!answer || pos != text.size()) return std::nullopt;
  signature.answer = *answer;
  return signature;
}

}  // namespace engine
