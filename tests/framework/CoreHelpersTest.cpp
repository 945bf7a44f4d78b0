/*
 * Covers small global helpers: random draws, the greatest common divisor, formatted strings and
 * whole-file reads. The random functions share one generator and its queues of prepared draws, so
 * their fixture seeds them alike before each test and clears them after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/io/FileUtils.h"
#include "framework/FileDataHelper.h"
#include "framework/MathHelpers.h"
#include "framework/RandomHelpers.h"
#include "framework/StringFormat.h"
#include "tests/support/ScratchDirectory.h"

namespace {

class RandomHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed has to be set first: setRandomSeedByTime() then restarts the generator from
    // it instead of from the time.
    setRandomFixedSeed(12345);
    setRandomSeedByTime();
  }
  void TearDown() override {
    clearQueuedRandomDraws();
    clearRandomFixedSeed();
  }
};

TEST_F(RandomHelpersTest, IntsStayInTheirInclusiveRangeInEitherOrder) {
  bool seen[5] = {};
  for (int i = 0; i < 500; ++i) {
    const int r = getRandomInt(7, 3);
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 7);
    // Maps 3 to 7 onto indexes 0 to 4. The bounds were passed the wrong way round on purpose.
    seen[r - 3] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s) << "both ends and the middle come out";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(getRandomInt(5, 5), 5);
  // The full int range: no overflow (the sanitizer build would stop here).
  for (int i = 0; i < 200; ++i) {
    // The distance between these bounds is 2^32 - 1, which no int can hold. The results are not
    // checked, since any int is in range.
    getRandomInt(INT_MIN, INT_MAX);
    getRandomInt(INT_MAX, INT_MIN);
  }
}

TEST_F(RandomHelpersTest, AFixedSeedRepeatsTheDraws) {
  const int first = getRandomInt(0, 1000000);
  setRandomSeedByTime();
  EXPECT_EQ(getRandomInt(0, 1000000), first);
  // Equal bounds leave only one possible value.
  EXPECT_EQ(getRandomFloat(1, 1), 1.0f);
}

TEST_F(RandomHelpersTest, QueuedDrawsComeFirstAndLeaveTheGeneratorWhereItWas) {
  // Notes what the generator yields, then the reseeding below puts it back to the start.
  const int unqueued[2] = {getRandomInt(0, 1000000), getRandomInt(0, 1000000)};
  const float unqueuedFloat = getRandomFloat(0, 1);
  setRandomSeedByTime();

  queueRandomInts({99, -5});
  // A second call adds to the queue, giving 99, -5, 100. Floats have a queue of their own, so the
  // float drawn in between does not disturb this order.
  queueRandomInts({100});
  queueRandomFloats({0.45f});
  EXPECT_EQ(getRandomInt(0, 99), 99);
  EXPECT_EQ(getRandomInt(0, 99), -5) << "returned as given, whatever the range";
  EXPECT_EQ(getRandomFloat(0, 1), 0.45f);
  EXPECT_EQ(getRandomInt(0, 99), 100);
  // The queues are empty: the generator goes on as though they had never been.
  EXPECT_EQ(getRandomInt(0, 1000000), unqueued[0]);
  EXPECT_EQ(getRandomInt(0, 1000000), unqueued[1]);
  EXPECT_EQ(getRandomFloat(0, 1), unqueuedFloat);

  queueRandomInts({7});
  queueRandomFloats({2.0f});
  clearQueuedRandomDraws();
  // 2.0 here and 7 below lie outside the ranges asked for, so they could only come from a queue
  // that was not cleared.
  EXPECT_NE(getRandomFloat(0, 1), 2.0f);
  for (int i = 0; i < 20; ++i) ASSERT_NE(getRandomInt(0, 5), 7);
}

TEST_F(RandomHelpersTest, BooleansAtTheEndsAndAnglesWithoutSpread) {
  bool saw90 = false, saw270 = false;
  for (int i = 0; i < 200; ++i) {
    // The argument is a percentage: 0 must never give true and 100 must always do so.
    EXPECT_FALSE(getRandomBoolean(0));
    EXPECT_TRUE(getRandomBoolean(100));
    const float vertical = getRandomAngle(true, 0, i % 2 == 0);
    ASSERT_TRUE(vertical == 90.0f || vertical == 270.0f) << vertical;
    saw90 |= vertical == 90.0f;
    saw270 |= vertical == 270.0f;
    EXPECT_EQ(getRandomAngle(false, 0, true), 180.0f);
  }
  EXPECT_TRUE(saw90 && saw270);
}

TEST(MathHelpersTest, GreatestCommonDivisor) {
  struct Case {
    int a, b, gcd;
  } cases[] = {{12, 18, 6}, {0, 7, 7}, {7, 0, 7}};
  for (const Case& c : cases) EXPECT_EQ(getGCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

TEST(StringFormatTest, OutputIsCutAt1023Characters) {
  const std::string longText(2000, 'x');
  const std::string made = Corvale::createStringFromFormat("%s-%d", longText.c_str(), 5);
  // The full text would have 2,002 characters; the cut falls among the x's, so "-5" is lost.
  EXPECT_EQ(made, std::string(1023, 'x'));
  EXPECT_EQ(Corvale::createStringFromFormat("%s-%d", "a", 5), "a-5");
}

TEST(FileDataHelperTest, AWholeFileEndsInAZeroByteOutsideItsSize) {
  testsupport::ScratchDirectory dir;
  ASSERT_TRUE(testsupport::writeFileBytes(dir.file("ten.txt"), "0123456789"));
  engine::FileUtils::getInstance()->setWritablePath(dir.path());

  const FileBuffer read = getFileData(dir.file("ten.txt"));
  EXPECT_EQ(read.size(), 10u);
  EXPECT_EQ(read.toString(), "0123456789");
  // Index 10 is one past the counted bytes, which lets data() be read as a C string.
  EXPECT_EQ(read.data()[10], '\0');

  const FileBuffer missing = getFileData(dir.file("none.txt"));
  EXPECT_EQ(missing.size(), 0u);
  EXPECT_EQ(missing.data()[0], '\0') << "a missing file still reads as an empty text";
  engine::FileUtils::destroyInstance();
}

}  // namespace
