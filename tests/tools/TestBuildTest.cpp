// The test build's own rules.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
