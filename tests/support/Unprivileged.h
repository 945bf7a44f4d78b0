#pragma once

#include <functional>
#include <string>

namespace testsupport {

enum class UnprivilegedRun { Done, Skipped, Failed };

// The reason of a test skipped for UnprivilegedRun::Skipped; under CI it
// passes (see SkipRule.h).
constexpr const char* kStaysReadableSkip =
    "the file stays readable: the process runs as root, or with root's file access";

// Makes `file` unreadable and runs `body` where that holds: in this process
// when it is not root, else in a child that drops to the nobody user (`dir`,
// where the body writes, is opened to it first). Skipped when the file stays
// readable there. The files' bits are put back to 0600 afterwards, so the
// caller can read what the body left.
UnprivilegedRun runWithUnreadableFile(const std::string& dir, const std::string& file,
                                      const std::function<void()>& body);

}  // namespace testsupport
