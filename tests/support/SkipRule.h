#pragma once

#include <string>

namespace testsupport {

// A skip reason with these words is let through under CI (see below).
constexpr const char* kRunsAsRoot = "runs as root";

// Under CI (the environment's CI is "true") a skipped test fails the run: a
// check that cannot run there is a check CI silently lacks. Only a skip whose
// reason says the process runs as root passes.
bool skipFailsTheRun(const char* ciValue, const std::string& reason);

// Applies the rule to every test of this binary: the tests' main calls it.
void installSkipRule();

}  // namespace testsupport
