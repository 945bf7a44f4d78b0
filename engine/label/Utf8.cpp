/*
 * Converts between UTF-8 bytes and code points, replacing what is ill-formed in both directions
 * instead of failing. The decoder picks a sequence length and a range for the second byte from the
 * lead byte, then gathers six bits per continuation byte; the encoder reverses this by the size of
 * the code point.
 */
#include "engine/label/Utf8.h"

#include "engine/base/Log.h"

namespace engine {

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t invalid = 0;
  std::size_t firstInvalid = 0;
  // Takes a byte offset into the input, not an index into the output, for the log line.
  const auto bad = [&](std::size_t at) {
    if (invalid++ == 0) firstInvalid = at;
    out.push_back(kReplacementCharacter);
  };

  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The allowed range of the second byte rules out overlong forms,
    // surrogates and values past U+10FFFF (the table of RFC 3629).
    int continuations = 0;
    char32_t value = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuations = 1;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuations = 2;
      value = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuations = 3;
      value = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Stray continuation bytes (80 to BF), C0, C1 and F5 upward cannot start a sequence; each
      // costs one byte and one replacement.
      bad(i++);
      continue;
    }
    const std::size_t start = i++;
    int read = 0;
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC. The narrowed range holds for the second byte
    // only, so it is widened again after each byte read.
    for (; read < continuations && i < n; ++read, ++i) {
      const auto next = static_cast<unsigned char>(text[i]);
      if (next < low || next > high) break;
      value = value << 6 | (next & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    // A cut-short sequence is one replacement; the byte that broke it starts anew.
    if (read < continuations) {
      // E2 82 41 gives U+FFFD and then "A", as i still points at 41.
      bad(start);
    } else {
      out.push_back(value);
    }
  }
  if (invalid > 0) {
    ENGINE_LOG_WARNING(
        "text of %zu bytes has %zu invalid UTF-8 sequence(s), the first at byte %zu; shown as U+FFFD", n,
        invalid, firstInvalid);
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past the Unicode range have no UTF-8 form, so the appended bytes stay
  // well-formed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // The shift binds tighter than the or: U+20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string encodeUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) appendUtf8(out, cp);
  return out;
}

}  // namespace engine
