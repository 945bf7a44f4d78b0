// The main of every test binary: GoogleTest with the CI skip rule.

#include <gtest/gtest.h>

#include "tests/support/SkipRule.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::installSkipRule();
  return RUN_ALL_TESTS();
}
