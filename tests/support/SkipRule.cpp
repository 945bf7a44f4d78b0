/*
 * Turns skipped tests into failures under CI. A listener checks each test as it ends and asks
 * skipFailsTheRun() whether its skip reason may pass.
 */
#include "tests/support/SkipRule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {
namespace {

class SkipRuleListener : public ::testing::EmptyTestEventListener {
  // Runs before the printer's OnTestEnd, so the test is reported as failed.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult* result = info.result();
    if (!result->Skipped()) return;
    std::string reason;
    for (int i = 0; i < result->total_part_count(); ++i) {
      if (result->GetTestPartResult(i).skipped()) reason += result->GetTestPartResult(i).message();
    }
    if (skipFailsTheRun(std::getenv("CI"), reason))
      ADD_FAILURE() << "skipped under CI=true, which runs every check: " << reason;
  }
};

}  // namespace

bool skipFailsTheRun(const char* ciValue, const std::string& reason) {
  // Only the exact text "true" counts, so an unset CI, "1" or "TRUE" lets skips pass.
  return ciValue != nullptr && std::strcmp(ciValue, "true") == 0 &&
         reason.find(kRunsAsRoot) == std::string::npos;
}

// The listener list takes ownership. GoogleTest calls end events in reverse order, so an appended
// listener runs before the printer.
void installSkipRule() { ::testing::UnitTest::GetInstance()->listeners().Append(new SkipRuleListener); }

}  // namespace testsupport
