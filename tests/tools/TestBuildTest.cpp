// The test build's own rules.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/support/SkipRule.h"
#include "tests/support/Unprivileged.h"

namespace {

TEST(TestBuild, UnderCiOnlyASkipForRootPasses) {
  const struct {
    const char* ci;
    std::string reason;
    bool fails;
  } cases[] = {
      {nullptr, "no EGL here", false},
      {"false", "no EGL here", false},
      {"1", "no EGL here", false},
      {"true", "no EGL here", true},
      {"true", "the build makes no package", true},
      {"true", testsupport::kStaysReadableSkip, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(testsupport::skipFailsTheRun(c.ci, c.reason), c.fails)
        << (c.ci ? c.ci : "(unset)") << ": " << c.reason;
}

// A suppression matches function, file and module names alike: each names a
// library of the driver stack, never a word our own code may contain.
TEST(TestBuild, LeakSuppressionsNameLibraries) {
  const std::string path = std::string(std::getenv("GH_SOURCE_DIR")) + "/tests/lsan.supp";
  std::istringstream lines(testsupport::readFileBytes(path));
  int patterns = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_EQ(line.rfind("leak:", 0), 0u) << line;
    const std::string pattern = line.substr(5);
    const bool library = pattern.rfind("lib", 0) == 0 || pattern.find(".so") != std::string::npos;
    EXPECT_TRUE(library && pattern.size() >= 6) << line;
    ++patterns;
  }
  EXPECT_GT(patterns, 0);
}

}  // namespace
