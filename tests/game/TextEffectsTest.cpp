/*
 * Checks the short-lived effects that carry a coin or time text on an armature, and the burst
 * shown when something vanishes. The fixture supplies armatures with chosen movement lengths, and
 * frames() moves the scene on, so the frame in which a text appears or an effect leaves can be
 * checked exactly. The number formatting is tested by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/effects/Armature.h"
#include "engine/label/LabelBMFont.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/DispearEffect.h"
#include "tests/game/EffectsFixture.h"

namespace {

using Corvale::BaseTextEffect;

// In a loss each digit becomes a letter counted from a for 0, so -12 gives "bc" between the sign
// and the "s". Zero counts as a gain for coins but as a loss for time.
TEST(TextEffectsText, NumbersAreSignedAndLossesSpeltInLetters) {
  const struct {
    int n;
    bool coin;
    const char* text;
  } cases[] = {{5, true, "+5C"},   {0, true, "+0C"},  {20, false, "+20S"},
               {-3, false, "-ds"}, {0, false, "-as"}, {-12, false, "-bcs"}};
  for (const auto& c : cases) {
    EXPECT_EQ(BaseTextEffect::getBMFontStringFormNumber(c.n, c.coin), c.text) << c.n << " " << c.coin;
  }
}

class TextEffectsTest : public gametest::EffectsTest {
 protected:
  void SetUp() override {
    gametest::EffectsTest::SetUp();
    // 30 frames, so the movement completes in update 30.
    armature("animation/Ani_thing_TimeGold.ExportJson", "Ani_thing_TimeGold", {"1", "2"},
             {{"Ani_thing_TimeGold", 30}, {"Ani_thing_TimeGold_Time", 30}});
  }
};

TEST_F(TextEffectsTest, TextsRideTheirBonesFromTheFirstFrameAndTheEffectLeavesAfterTheMovement) {
  auto* effect = Corvale::CoinAndTimeTextEffect::create(engine::Point(50, 60), 3, 5);
  ASSERT_NE(effect, nullptr);
  // Watches the effect without keeping it alive. Once it is gone the plain pointer must not be
  // used.
  engine::WeakRef<engine::Node> alive(effect);
  scene->addChild(effect);
  EXPECT_EQ(effect->m_coinText->getString(), "+5C");
  EXPECT_EQ(effect->m_timeText->getString(), "+3S");
  // The texts stay hidden until a frame has placed them on their bones, so they do not flash at
  // the wrong spot.
  EXPECT_FALSE(effect->m_coinText->isVisible());
  EXPECT_FALSE(effect->m_timeText->isVisible());

  frames(1);
  EXPECT_TRUE(effect->m_coinText->isVisible());
  EXPECT_TRUE(effect->m_timeText->isVisible());
  EXPECT_FLOAT_EQ(effect->m_coinText->getScale(), 0.3f);
  EXPECT_EQ(effect->m_coinText->getZOrder(), 10);

  // One frame has already run, so 29 more reach the movement's 30.
  frames(29);  // the movement completes in this frame
  EXPECT_TRUE(alive);
  frames(1);  // 0.017 s later: not yet
  EXPECT_TRUE(alive);
  // The effect leaves after a short delay, not on completion: it is still there one frame later
  // and gone after three.
  frames(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TextEffectsTest, TheTimeMovementCarriesCoinsTooAndOtherMovementsShowNothing) {
  auto* coins = Corvale::CoinOrTimeTextEffect::create(engine::Point(), 7, true);
  scene->addChild(coins);
  EXPECT_EQ(coins->getArmature()->getAnimation()->getCurrentMovementID(), "Ani_thing_TimeGold_Time");
  EXPECT_EQ(coins->m_text->getString(), "+7C");
  // Another movement: the text stays hidden.
  coins->getArmature()->getAnimation()->play("Ani_thing_TimeGold", 0);
  frames(2);
  EXPECT_FALSE(coins->m_text->isVisible());
}

TEST_F(TextEffectsTest, AnArmatureWithoutFilesStillEndsItsEffect) {
  // No description: the placeholder's 80-frame movement, no bones to pin.
  auto* effect = Corvale::AddTimeTextEffect::create(engine::Point(), 4);
  engine::WeakRef<engine::Node> alive(effect);
  scene->addChild(effect);
  frames(10);
  EXPECT_FALSE(effect->m_text->isVisible());
  // With the 10 frames before, 90 have run, which covers the placeholder's 80 and the delay after
  // it.
  frames(80);
  EXPECT_FALSE(alive);
}

TEST_F(TextEffectsTest, TheVanishBurstDropsItsArmatureAndStays) {
  armature("animation/Ani_thing_AppearsWay.ExportJson", "Ani_thing_AppearsWay", {},
           {{"Ani_thing_AppearsWay", 24}});
  auto* burst = Corvale::DispearEffect::create(engine::Point(10, 10));
  scene->addChild(burst);
  // One frame more than the movement's 24. The armature is gone by then, but the burst remains a
  // child of the scene until someone removes it.
  frames(25);
  EXPECT_EQ(burst->getArmature(), nullptr);
  EXPECT_EQ(burst->getChildrenCount(), 0u);
  EXPECT_EQ(burst->getParent(), scene);
}

}  // namespace
