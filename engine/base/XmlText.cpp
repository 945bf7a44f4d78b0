#include "engine/base/XmlText.h"

namespace engine {

namespace {

// More than the longest step past the end: a UTF-8 sequence is at most
// 4 bytes, and an entity is looked at a few bytes ahead.
constexpr std::size_t kPadding = 16;

}  // namespace

bool parseXmlText(const std::string& text, TiXmlDocument& doc) {
  std::string padded(text.c_str());
  padded.append(kPadding, '\0');
  doc.Parse(padded.c_str());
  return !doc.Error();
}

}  // namespace engine
