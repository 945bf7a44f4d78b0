/*
 * Runs the typed getters of the settings store over a table of texts and checks the parsed value,
 * the fallback and the warning. The store is a shared instance, so it is emptied before each row
 * and at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Settings.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Settings;

// One misfit among the three getters is enough for warns: "15" reads as int and double but not as
// bool, while "1" fits all three.
struct TypedCase {
  const char* value;  // null: unset
  int asInt;
  double asDouble;
  bool asBool;
  bool warns;  // for the getter whose type the value does not fit
};

// Fallbacks: int 7, double 2.5, bool true, string "fb".
TEST(SettingsTest, TypedGettersParseOrFallBackWithAWarning) {
  const TypedCase cases[] = {
      {nullptr, 7, 2.5, true, false}, {"15", 15, 15, true, true},
      {"-3", -3, -3, true, true},     {"0.5", 7, 0.5, true, true},
      {"1", 1, 1, true, false},       {"off", 7, 2.5, false, true},
      {"FALSE", 7, 2.5, false, true}, {"", 7, 2.5, true, true},
      {"12abc", 7, 2.5, true, true},  {"99999999999", 7, 99999999999.0, true, true},
      {"inf", 7, 2.5, true, true},
  };
  Settings& settings = Settings::getInstance();
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    settings.clear();
    if (c.value) settings.set("n", c.value);
    // Capturing starts after set(), so only lines logged by the getters count.
    enginetest::LogCapture log;
    EXPECT_EQ(settings.getInt("n", 7), c.asInt);
    EXPECT_DOUBLE_EQ(settings.getDouble("n", 2.5), c.asDouble);
    EXPECT_EQ(settings.getBool("n", true), c.asBool);
    EXPECT_EQ(!log.lines().empty(), c.warns);
    if (c.warns) {
      EXPECT_TRUE(log.contains("Settings: n is not "));
      // The value never shows: the same store holds the archive password.
      for (const std::string& line : log.texts()) {
        // A text without characters would be found in every line.
        if (c.value[0] != '\0') {
          EXPECT_EQ(line.find(c.value), std::string::npos) << line;
        }
      }
    }
    EXPECT_EQ(settings.getString("n", "fb"), c.value ? c.value : "fb");
    EXPECT_EQ(settings.has("n"), c.value != nullptr);
  }
  settings.set("big", "99999999999");
  // The same text is too large for getInt, which falls back to 7 above.
  EXPECT_EQ(settings.getInt64("big", 0), 99999999999LL);
  settings.clear();
}

}  // namespace
