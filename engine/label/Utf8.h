#pragma once

#include <string>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8 text. Each ill-formed sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF)
// becomes one U+FFFD; a text with any of them logs one line.
std::u32string decodeUtf8(const std::string& text);

void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(const std::u32string& text);

}  // namespace engine
