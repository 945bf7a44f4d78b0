/*
 * Checks the logging macros by capturing the lines they write. Debug lines appear only while the
 * switch is on, a capture can be limited to a lowest level, a failed check logs and carries on,
 * and a failed assert ends the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(Log, DebugLinesNeedTheSwitch) {
  enginetest::LogCapture cap;
  engine::setDebugLogEnabled(false);
  ENGINE_LOG_DEBUG("hidden %d", 1);
  engine::setDebugLogEnabled(true);
  ENGINE_LOG_DEBUG("shown %d", 2);
  // The switch outlives the test, so it is put back to off.
  engine::setDebugLogEnabled(false);
  ENGINE_LOG_WARNING("warn %s\n", "x");
  ASSERT_EQ(cap.lines().size(), 2u);
  EXPECT_EQ(cap.lines()[0].text, "shown 2");
  EXPECT_EQ(cap.lines()[1].level, engine::LogLevel::Warning);
  // The newline at the end of the format is dropped from the stored text.
  EXPECT_EQ(cap.lines()[1].text, "warn x");
}

// The suites that count every line they get capture from Info up; debug logging switched
// on must not change their counts.
TEST(Log, ACaptureFromInfoUpTakesNoDebugLine) {
  enginetest::LogCapture cap(engine::LogLevel::Info);
  engine::setDebugLogEnabled(true);
  ENGINE_LOG_DEBUG("shown %d", 1);
  engine::setDebugLogEnabled(false);
  ENGINE_LOG_INFO("info %d", 2);
  ENGINE_LOG_ERROR("error %d", 3);
  EXPECT_EQ(cap.texts(), (std::vector<std::string>{"info 2", "error 3"}));
}

TEST(Log, CheckReportsAndGoesOn) {
  enginetest::LogCapture cap;
  int x = 3;
  bool ok = ENGINE_CHECK(x == 4, "menu %s", "invalid state");
  EXPECT_FALSE(ok);
  ASSERT_EQ(cap.lines().size(), 1u);
  // The message is compared in pieces around the line number, so moving this test within the file
  // does not break it.
  EXPECT_NE(cap.lines()[0].text.find("check failed: x == 4 ("), std::string::npos);
  EXPECT_NE(cap.lines()[0].text.find("LogTest.cpp:"), std::string::npos);
  EXPECT_NE(cap.lines()[0].text.find(") menu invalid state"), std::string::npos);
}

TEST(LogDeathTest, AssertStopsWithConditionFileAndLine) {
  // The statement runs in a child process, whose error output is matched against the pattern; the
  // plus sign and the parentheses are escaped to be taken literally.
  EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3), "1 \\+ 1 == 3 \\(.*LogTest.cpp:[0-9]+\\)");
}

}  // namespace
