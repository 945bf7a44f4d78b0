/*
 * Draws red sprites with the grey flag on or off and checks the result on two devices. The null
 * device records each draw with its uniforms, and the GLES device renders pixels that are read
 * back. The fixture is a template over the device, so both share the same sprite setup.
 */
#include <cstdlib>

#include "engine/render/RenderTypes.h"
#include "framework/BWSprite.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using engine::Color4B;

const Color4B kRed(255, 0, 0, 255);

// Allows a difference of one step in each colour channel for rounding; alpha must match exactly.
bool near(const Color4B& a, const Color4B& b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
}

template <class Device>
class BWSpriteTest : public Device {
 protected:
  // A 32 x 32 red sprite with its lower-left corner at (x, 100), grey or not.
  Pim::BWSprite* redSprite(float x, bool gray) {
    enginetest::writePicture(this->scratch.file("red.png"), 32, 32, kRed);
    Pim::BWSprite* sprite = Pim::BWSprite::create("red.png");
    // ASSERT_NE cannot be used in a function that returns a value, so a failure is noted here and
    // the caller gets null.
    EXPECT_NE(sprite, nullptr);
    if (sprite == nullptr) return nullptr;
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(x, 100);
    sprite->setIsGray(gray);
    this->scene->addChild(sprite);
    return sprite;
  }
};

using BWSpriteNullTest = BWSpriteTest<enginetest::NullDeviceTest>;
// Skipped where no headless GL context can be made.
using BWSpriteGlesTest = BWSpriteTest<enginetest::GlesDeviceTest>;

// Each quad carries the flag of its own sprite, set before it was taken.
TEST_F(BWSpriteNullTest, EachDrawCarriesItsSpritesFlag) {
  Pim::BWSprite* gray = redSprite(100, true);
  ASSERT_NE(gray, nullptr);
  redSprite(200, false);
  frames(1);
  const engine::RecordedFrame& frame = lastFrame();
  ASSERT_EQ(frame.draws.size(), 2u);
  const engine::UniformValue on = engine::UniformValue::ofInt("isGray", 1);
  const engine::UniformValue off = engine::UniformValue::ofInt("isGray", 0);
  EXPECT_EQ(frame.draws[0].program, "Pim::BWSprite");
  // The list must hold this one uniform and nothing else.
  EXPECT_EQ(frame.draws[0].uniforms, std::vector<engine::UniformValue>{on});
  EXPECT_EQ(frame.draws[1].uniforms, std::vector<engine::UniformValue>{off});

  gray->setIsGray(false);
  frames(1);
  for (const engine::RecordedDraw& d : lastFrame().draws)
    EXPECT_EQ(d.uniforms, std::vector<engine::UniformValue>{off});
}

TEST_F(BWSpriteGlesTest, RedDrawsAsItsLuminanceOrAsItself) {
  Pim::BWSprite* gray = redSprite(100, true);
  ASSERT_NE(gray, nullptr);
  redSprite(200, false);
  frames(1);
  // The point is the sprite's centre, 100 + 16. Red usually weighs 0.299 in luminance, and 255 x
  // 0.299 is about 76.
  EXPECT_PRED2(near, pixelAt(116, 116), Color4B(76, 76, 76, 255));
  EXPECT_EQ(pixelAt(216, 116), kRed);

  gray->setIsGray(false);
  frames(1);
  EXPECT_EQ(pixelAt(116, 116), kRed);
}

}  // namespace
