/*
 * Checks which name a damaged file gets when the usual one is already taken by a file the process
 * cannot read. Pinning the clock makes the dated name predictable, so the test can occupy it first
 * and then expect the "-2" suffix.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/io/DamagedFile.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Unprivileged.h"

namespace {

using testsupport::readFileBytes;
using testsupport::writeFileBytes;

// A taken name that the process cannot read is taken all the same: the move
// must not rename over it.
TEST(DamagedFileTest, AnUnreadableFileUnderTheNameIsNotOverwritten) {
  // This reading becomes the suffix 20260301-041505 used below.
  engine::setClockSource([] {
    engine::ClockReading r;
    r.local = {2026, 3, 1, 4, 15, 5, 59};
    return r;
  });
  testsupport::ScratchDirectory dir;
  const std::string earlier = dir.file("store.json.damaged-20260301-041505");
  ASSERT_TRUE(writeFileBytes(earlier, "earlier"));
  ASSERT_TRUE(writeFileBytes(dir.file("store.json"), "now"));
  const auto run = testsupport::runWithUnreadableFile(dir.path(), earlier, [&dir] {
    std::string aside;
    engine::moveDamagedFileAside(dir.file("store.json"), aside);
  });
  // The clock is reset before the skip and the asserts, as either can leave the test early and a
  // pinned clock would reach later tests.
  engine::setClockSource({});
  if (run == testsupport::UnprivilegedRun::Skipped) {
    GTEST_SKIP() << testsupport::kStaysReadableSkip;
  }
  ASSERT_EQ(run, testsupport::UnprivilegedRun::Done);
  EXPECT_EQ(readFileBytes(earlier), "earlier");
  EXPECT_EQ(readFileBytes(earlier + "-2"), "now");
}

}  // namespace
