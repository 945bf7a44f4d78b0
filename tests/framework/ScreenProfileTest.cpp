/*
 * Checks the global sizes and scales that the screen profile setters fill in, and the choice of a
 * profile from the frame's width and height. The globals keep their values between calls and the
 * fixture does not reset them, so the order of setter calls matters; the fixture destroys just the
 * Director, which holds the frame size.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "framework/ScreenProfile.h"

namespace {

class ScreenProfileTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Director::destroyInstance(); }
  static void setFrame(float w, float h) {
    engine::Director::getInstance()->getOpenGLView().setFrameSize(w, h);
  }
};

// First, while no profile function has run in this test program.
TEST_F(ScreenProfileTest, ValuesBeforeAnySetter) {
  EXPECT_EQ(WORLD_CELL_SIZE, 20);
  EXPECT_EQ(MAX_CELL_SIZE, 6);
  EXPECT_EQ(MIN_CELL_SIZE, 2);
  EXPECT_FLOAT_EQ(PIC_CELL_SIZE_K, 1.6f);
  EXPECT_EQ(phoneSize, engine::Size());
  EXPECT_EQ(artScale, 0.0f);
}

TEST_F(ScreenProfileTest, TheFrameShapePicksTheProfile) {
  // A frame is wide if width / height is above 1.67: 1280 / 720 is about 1.78, 960 / 640 is 1.5.
  struct Case {
    float w, h;
    bool wide;
    engine::Size design;
  } cases[] = {
      {1280, 720, true, {568, 320}}, {960, 640, false, {480, 320}}, {1024, 768, false, {480, 320}},
      {167, 100, false, {480, 320}},  // 167 / 100 is exactly 1.67f: not greater
      {0, 0, false, {480, 320}},      // no frame yet
  };
  for (const Case& c : cases) {
    setFrame(c.w, c.h);
    EXPECT_EQ(Corvale::isWideScreen(), c.wide) << c.w << " x " << c.h;
    setScreenProfileByFrame();
    EXPECT_EQ(phoneSize, c.design) << c.w << " x " << c.h;
    EXPECT_NEAR(artScale, 320.0f / 768, 1e-6f);
    EXPECT_EQ(WORLD_CELL_SIZE, 20);
  }
  // Guards the 167 x 100 row: it tests the limit only if the float division gives exactly 1.67f.
  ASSERT_TRUE(static_cast<float>(167) / 100 == 1.67f);
}

TEST_F(ScreenProfileTest, PadProfileAndPlayFieldSets) {
  setIPadScreenSizeResource();
  EXPECT_EQ(phoneSize, engine::Size(480, 360));
  EXPECT_EQ(WORLD_CELL_SIZE, 13);
  EXPECT_EQ(MAX_CELL_SIZE, 10);
  EXPECT_EQ(MIN_CELL_SIZE, 2);
  EXPECT_FLOAT_EQ(PIC_CELL_SIZE_K, 2.0f);
  // 360 / 768, with the 360 of the pad size above; the phone sets use 320.
  EXPECT_FLOAT_EQ(artScale, 0.46875f);

  setIphoneSpDSize();
  EXPECT_EQ(worldSize, engine::Size(3360, 240));
  EXPECT_NEAR(artScale, 320.0f / 768, 1e-6f);
  EXPECT_FALSE(Corvale::isSpdPad());

  setIPadSpDSize();
  EXPECT_EQ(worldSize, engine::Size(2400, 260));
  EXPECT_FLOAT_EQ(artScale, 0.46875f);
  EXPECT_TRUE(Corvale::isSpdPad());

  // The wide set keeps the art scale the previous setter left.
  setWideScreenSizeResource();
  setWideScreenSpDSize();
  EXPECT_EQ(spDPhoneSize, engine::Size(568, 320));
  EXPECT_EQ(worldSize, engine::Size(3360, 240));
  EXPECT_NEAR(artScale, 320.0f / 768, 1e-6f);
  // Now the pad set comes first, so the wide set leaves 0.46875 in place of 320 / 768.
  setIPadSpDSize();
  setWideScreenSpDSize();
  EXPECT_FLOAT_EQ(artScale, 0.46875f);
  EXPECT_FALSE(Corvale::isSpdPad());

  EXPECT_TRUE(Corvale::isPhone());
  EXPECT_FALSE(Corvale::isPad());
}

}  // namespace
