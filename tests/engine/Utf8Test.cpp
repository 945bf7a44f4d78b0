/*
 * Pins how malformed UTF-8 decodes: a sequence cut short gives one replacement character, bytes
 * that cannot belong to a valid sequence give one each, and a whole decode logs at most one line.
 */
#include <gtest/gtest.h>

#include "engine/label/Utf8.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr char32_t R = engine::kReplacementCharacter;

TEST(Utf8, DecodesAndReplacesEachBadSequenceOnce) {
  const struct {
    const char* name;
    // Some literals are split after an escape because a following hex digit would join it: "\x80b"
    // reads as one escape, not as a byte and a letter.
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"ascii and every length", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"a\u00E9\u4E2D\U0001F600"},
      {"stray continuation",
       "a\x80"
       "b",
       {U'a', R, U'b'}},
      {"overlong slash",
       "\xC0\xAF"
       "b",
       {R, R, U'b'}},
      {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"cut short then ascii",
       "\xE4\xB8"
       "a",
       {R, U'a'}},
      {"cut short at the end", "a\xF0\x9F\x98", {U'a', R}},
      {"lead byte F5", "\xF5z", {R, U'z'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::LogCapture log(engine::LogLevel::Info);
    EXPECT_EQ(engine::decodeUtf8(c.bytes), c.expected);
    const bool invalid = c.expected.find(R) != std::u32string::npos;
    EXPECT_EQ(log.size(), invalid ? 1u : 0u);
  }
}

TEST(Utf8, EncodingRoundTrips) {
  // One character for each encoded length, from one byte to four.
  const std::u32string text = U"x\u00E9\u4E2D\U0001F600";
  EXPECT_EQ(engine::decodeUtf8(engine::encodeUtf8(text)), text);
}

}  // namespace
