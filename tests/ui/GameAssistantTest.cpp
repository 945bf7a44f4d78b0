/*
 * Checks the free helper functions one by one, mostly through tables of input and expected result.
 * The counter functions write to a fake host whose integer store the test can read and preset. The
 * geometry helpers are tried on a sprite inside a turned and scaled parent, where world and local
 * values differ.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "tests/support/FakeHost.h"
#include "ui/GameAssistant.h"

namespace {

TEST(GameAssistantTest, ClampSwapsReversedBounds) {
  struct Case {
    float value, a, b, result;
  } cases[] = {{5, 10, 0, 5}, {-1, 10, 0, 0}, {12, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 10, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Corvale::clampf(c.value, c.a, c.b), c.result) << c.value << " in " << c.a << ", " << c.b;
  }
}

TEST(GameAssistantTest, TimeTexts) {
  // The short text drops whole hours: 3725 s is 1 h 2 min 5 s and reads "02:05". The long one does
  // not wrap at a day, so 90000 s gives 25 hours. Negative times read as zero.
  struct Case {
    int seconds;
    const char* ms;
    const char* hms;
  } cases[] = {
      {3725, "02:05", "01:02:05"}, {59, "00:59", "00:00:59"},    {-5, "00:00", "00:00:00"},
      {-65, "00:00", "00:00:00"},  {90000, "00:00", "25:00:00"}, {0, "00:00", "00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getCommonTimeStr(c.seconds), c.ms) << c.seconds;
    EXPECT_EQ(getCommonTimeStrHMS(c.seconds), c.hms) << c.seconds;
  }
}

TEST(GameAssistantTest, ByteStringsChangeInPlace) {
  std::string text = "a_b_c";
  // The result is the number of characters replaced, 0 when none matched.
  EXPECT_EQ(Corvale::replaceString(text, '_', ' '), 2);
  EXPECT_EQ(text, "a b c");
  EXPECT_EQ(Corvale::replaceString(text, '#', '!'), 0);
  EXPECT_EQ(text, "a b c");

  // Only ASCII letters change case, so the text stays valid UTF-8.
  std::string mixed = "Grüße 名字 ok";
  ToUpperString(mixed);
  EXPECT_EQ(mixed, "GRüßE 名字 OK") << "the bytes of multi-byte characters stay";
  ToLowerString(mixed);
  EXPECT_EQ(mixed, "grüße 名字 ok");
}

TEST(GameAssistantTest, CountersInTheStore) {
  testsupport::FakeHost host;
  // An out parameter; the -1 shows that the call really wrote the new count.
  int value = -1;
  EXPECT_EQ(achivementConfigAdd("touchPlane", value), 1);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(host.ints["touchPlane"], 1);
  achivementConfigAdd("touchPlane", value);
  EXPECT_EQ(host.ints["touchPlane"], 2);

  host.ints["touchPlane"] = INT_MAX;  // a hand-edited store
  // At the largest int the counter stays put, as one more would overflow.
  EXPECT_EQ(achivementConfigAdd("touchPlane", value), INT_MAX);
  achivementConfigChange("MultyPlay", 9);
  EXPECT_EQ(host.ints["MultyPlay"], 9);
  achivementConfigReset("MultyPlay");
  EXPECT_EQ(host.ints["MultyPlay"], 0);
}

TEST(GameAssistantTest, WorldGeometryInsideARotatedScaledParent) {
  // Keeps the nodes made by create() alive until the test ends.
  engine::AutoreleasePool pool;
  engine::Node* parent = engine::Node::create();
  parent->setPosition(200, 100);
  parent->setRotation(15);
  parent->setScale(2);
  engine::Node* sprite = engine::Node::create();
  sprite->setContentSize({40, 20});
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(30, 10);
  sprite->setRotation(30);
  sprite->setScale(1.5f);
  parent->addChild(sprite);

  // Rotations add up, 15 + 30, and scales multiply, 2 x 1.5.
  EXPECT_FLOAT_EQ(Corvale::getWorldRotation(sprite), 45);
  EXPECT_FLOAT_EQ(Corvale::getWorldScale(sprite), 3);
  // The middle of the 40 x 20 sprite, which measures 120 x 60 in the world. The last check steps
  // 55 to the right: less than the half width of 60, but at 45 degrees that is about 38.9 along
  // the short side, whose half is 30.
  const engine::Point centre = sprite->convertToWorldSpace({20, 10});
  const engine::Point corner = Corvale::getWorldPostion(sprite);
  EXPECT_EQ(corner, sprite->convertToWorldSpace({0, 0}));

  struct Case {
    engine::Point local;
    bool inside;
  } cases[] = {{{20, 10}, true},  {{1, 1}, true},    {{39, 19}, true},
               {{41, 10}, false}, {{20, -1}, false}, {{-1, 19}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Corvale::isPointInSprite(sprite->convertToWorldSpace(c.local), sprite), c.inside)
        << c.local.x << ", " << c.local.y;
  }
  // The unrotated box around the centre holds points the sprite does not.
  EXPECT_FALSE(Corvale::isPointInSprite(centre + engine::Point(55, 0), sprite));
}

}  // namespace
