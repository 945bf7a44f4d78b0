/*
 * Runs format strings of the kind found in data files through formatFromData and compares the text
 * and the warning. A conversion that gets no fitting argument stays in the text as written.
 */
#include <gtest/gtest.h>

#include "framework/StringFormat.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::FormatArg;
using Corvale::formatFromData;

struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
  bool warns;
};

TEST(FormatFromDataTest, TakesOnlyConversionsWithAMatchingArgument) {
  const Case cases[] = {
      {"Hi %s, %s!", {"Ann", "Ann"}, "Hi Ann, Ann!", false},
      {"%d%% of %05d", {7, 42}, "7% of 00042", false},
      {"[%-4d|%+d]", {3, 5}, "[3   |+5]", false},
      {"%d %s %n", {"Ann", "Ann"}, "%d Ann %n", true},
      {"%s_%n_%d", {10, 3, 10}, "%s_%n_10", true},
      {"%d %d %d %d", {1, 2}, "1 2 %d %d", true},
      {"%999999d and %.5s", {1, "x"}, "%999999d and %.5s", true},
      {"tail %", {}, "tail %", true},
      {"%ls%x%p", {"a", 1}, "%ls%x%p", true},
  };
  for (const Case& c : cases) {
    enginetest::LogCapture log(engine::LogLevel::Info);
    EXPECT_EQ(formatFromData(c.format, c.args), c.expected) << c.format;
    // One warning covers the whole string: "%d %d %d %d" with two arguments keeps two conversions
    // and still counts 1.
    EXPECT_EQ(log.count("format:"), c.warns ? 1u : 0u) << c.format;
  }
}

}  // namespace
