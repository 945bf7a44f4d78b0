/*
 * Checks a picture on the board: which texture variant and frame it shows, how it is sized in its
 * box, which points hit it, how it shakes, and that deleting it clears its lock in the world. A
 * last group checks the weighted draw of a chest's content. A picture is built in two steps: the
 * constructor works out the shown size, and initPicObject creates the sprite, so touches, hits and
 * shakes are tested only after both. The tests run on a null device, with textures registered by
 * name before a sprite needs them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/TextureGlobals.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/game/PicTableFixture.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicInfo;
using Corvale::PicObject;
using engine::Point;
using engine::Size;

// The picture table with the chapter packs P13 to P20 (pack ids 12 to 19)
// over a hand-filled entity catalogue, on the null device.
class PicObjectTest : public enginetest::NullDeviceTest {
 protected:
  // The entity catalogue is created before the picture table, which refers to its frames, and
  // TearDown destroys the two in the opposite order.
  void SetUp() override {
    NullDeviceTest::SetUp();
    setIphoneScreenSizeResource();
    Corvale::EntityInfoManager::create();
    Corvale::PicInfoManager::init()->loadFromText("", "1 2 \n12 13 14 15 16 17 18 19 \nEnd\n", "");
  }
  void TearDown() override {
    // The chapter is a static member, so a value set by one test would otherwise change the
    // texture names in the next.
    GameWorld::m_bigLevelID = -1;
    Corvale::PicInfoManager::destroy();
    Corvale::EntityInfoManager::destroy();
    NullDeviceTest::TearDown();
  }
  // A kind of pack P2 on the atlas "tex/1_1.png", of w x h pixels.
  static PicInfo kindOf(const std::string& frame, int w, int h) {
    // The frame is entered first, so the kind built from its name finds a size. A PicObject gets
    // only a pointer to the kind, so callers keep the returned value in a local declared before
    // the object.
    gametest::addPictureFrame("P2", frame, w, h);
    return PicInfo("P2_" + frame + " 0", Corvale::PIC_OBJ_NORMAL);
  }
};

TEST_F(PicObjectTest, TheSpriteShowsTheFrameRectangleOfItsChaptersTexture) {
  Corvale::PackTextureInfoManager::loadFromText(
      "<Imagesets><Imageset Name=\"P2\" Imagefile=\"tex/1_1.png\" Width=\"1024\" Height=\"1024\">"
      "<Image Name=\"bus\" XPos=\"100\" YPos=\"200\" Width=\"128\" Height=\"64\"/>"
      "</Imageset></Imagesets>",
      "image.xml");
  picture("tex/1_1.png", 1024, 1024);
  PicInfo bus("P2_bus 0", Corvale::PIC_OBJ_NORMAL);
  float width = 0, height = 0;
  // Chapter 3 keeps the name tex/1_1.png, the one texture registered here; chapter 1 would ask for
  // tex/1_2.png, which is why the later call ends at the placeholder.
  engine::Sprite* sprite = PicObject::createSpriteFormInfo(&bus, width, height, 3, false);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTextureRect(), engine::Rect(100, 200, 128, 64));
  EXPECT_EQ(width, 128.0f);
  EXPECT_EQ(height, 64.0f);
  EXPECT_EQ(sprite->getTexture()->getPixelFormat(), DEFAULT_TEXTURE_16BIT_FORMAT_ALPHA);
  // The default alpha format is global to the engine. The sprite's texture is made in the 16 bit
  // format, and without the reset later textures would get it too.
  EXPECT_EQ(engine::Texture::getDefaultAlphaPixelFormat(), DEFAULT_TEXTURE_FORMAT_ALPHA)
      << "reset afterwards";
  engine::Sprite* cached = PicObject::createSpriteFormInfo(&bus, width, height, 3, true);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->getTexture(), sprite->getTexture());
  EXPECT_EQ(cached->getTextureRect(), engine::Rect(100, 200, 128, 64));

  // Chapter 1's variant is not there: the cache's placeholder, still with the frame's size.
  engine::Sprite* placeholder = PicObject::createSpriteFormInfo(&bus, width, height, 1, true);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->getTexture(), engine::TextureCache::getInstance()->getPlaceholderTexture());
  EXPECT_EQ(width, 128.0f);

  // Gone since the table was read: no sprite and a line each.
  enginetest::LogCapture log(engine::LogLevel::Info);
  // The two failures differ: entity P2 exists but has no animation car, while P9 does not exist at
  // all. Both log the same line, hence the count of 2, and the width is set to 0 rather than left
  // at 128.
  const PicInfo missing("P2_car 0", Corvale::PIC_OBJ_NORMAL);
  EXPECT_EQ(PicObject::createSpriteFormInfo(&missing, width, height, 3, false), nullptr);
  EXPECT_EQ(width, 0.0f);
  const PicInfo noEntity("P9_car 0", Corvale::PIC_OBJ_NORMAL);
  EXPECT_EQ(PicObject::createSpriteFormInfo(&noEntity, width, height, 3, false), nullptr);
  Corvale::EntityInfoManager::getSingleton().getEntityInfoByName("P2")->clear();
  // This frame has a texture and a rectangle in texture coordinates but no pixel size, so the
  // entry is found and the sprite is still refused.
  Corvale::AnimationInfo unsized;
  unsized.texture = "tex/1_1.png";
  unsized.frames.push_back(Corvale::makeFromRect(0, 0, 0.5f, 0.5f));
  Corvale::EntityInfoManager::getSingleton().getEntityInfoByName("P2")->addAnimationInfo("bus", unsized);
  EXPECT_EQ(PicObject::createSpriteFormInfo(&bus, width, height, 3, false), nullptr);
  EXPECT_EQ(log.count("no such entity or animation", engine::LogLevel::Warning), 2u);
  EXPECT_EQ(log.count("the frame has no size", engine::LogLevel::Warning), 1u);

  PicObject object(nullptr, &bus, Point(10, 10), Size(40, 40), 0, false);
  object.initPicObject();
  EXPECT_EQ(object.getSprite(), nullptr);
  EXPECT_FALSE(object.isPosIn(Point(10, 10))) << "never hit without a sprite";
}

// The digit after the underscore is replaced by the chapter's variant: 2 for chapters 1 and 6, 3
// for chapters 2, 4 and 7, 1 for chapters 3 and 5. Atlases 12 and 19, the first and last chapter
// packs, keep their names, as does any name in chapters -1, 0 and 9.
TEST_F(PicObjectTest, TextureNamesTakeTheChaptersVariant) {
  const struct {
    const char* name;
    int chapter;
    const char* result;
  } cases[] = {
      {"tex/1_1.png", 1, "tex/1_2.png"},   {"tex/1_1.png", 2, "tex/1_3.png"},
      {"tex/1_1.png", 3, "tex/1_1.png"},   {"tex/1_1.png", 4, "tex/1_3.png"},
      {"tex/1_1.png", 5, "tex/1_1.png"},   {"tex/1_1.png", 6, "tex/1_2.png"},
      {"tex/1_1.png", 7, "tex/1_3.png"},   {"tex/11_2.png", 8, "tex/11_2.png"},
      {"tex/12_1.png", 1, "tex/12_1.png"}, {"tex/19_1.png", 6, "tex/19_1.png"},
      {"tex/s_1.png", 1, "tex/s_2.png"},   {"tex/s_1.png", 2, "tex/s_3.png"},
      {"tex/1_1.png", -1, "tex/1_1.png"},  {"tex/1_1.png", 0, "tex/1_1.png"},
      {"tex/1_1.png", 9, "tex/1_1.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicObject::getTextureName(c.name, c.chapter), c.result)
        << c.name << " in chapter " << c.chapter;
  }
  for (int chapter = 1; chapter <= 8; ++chapter) {
    EXPECT_EQ(PicObject::getTextureName("tex/12_1.png", chapter), "tex/12_1.png")
        << "a special pack, " << chapter;
  }

  // These names miss the pattern in one way each: no underscore, no digit after it, another
  // extension. They come back unchanged instead of failing.
  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(PicObject::getTextureName("a.png", 1), "a.png");
  EXPECT_EQ(PicObject::getTextureName("tex/1_x.png", 1), "tex/1_x.png");
  EXPECT_EQ(PicObject::getTextureName("tex/1_1.jpg", 1), "tex/1_1.jpg");
  EXPECT_EQ(log.count("", engine::LogLevel::Warning), 1u) << "the first such name only";
  EXPECT_EQ(log.count("a.png", engine::LogLevel::Warning), 1u);

  // A picture's own texture in the running level's chapter.
  PicInfo kind = kindOf("apple", 100, 100);
  PicObject object(nullptr, &kind, Point(), Size(60, 60), 0, false);
  EXPECT_EQ(object.getTextureName(), "tex/1_1.png") << "before the first level";
  GameWorld::m_bigLevelID = 1;
  EXPECT_EQ(object.getTextureName(), "tex/1_2.png");
}

// The box's longer side becomes the picture's longer side, and the other side follows from the
// frame. A 128 x 64 kind in a 60 x 90 box is shown 90 wide and 90 * 64 / 128 = 45 high; in a 200 x
// 50 box it is 100 high and so leaves the box.
TEST_F(PicObjectTest, APictureKeepsItsKindsProportionsInItsBoxAndGrowsUnderTheFinger) {
  picture("tex/1_1.png", 256, 256);
  const struct {
    int w, h;    // the kind's frame
    Size box;    // the box it is put into
    Size shown;  // its shown size
  } cases[] = {
      {128, 64, Size(200, 50), Size(200, 100)},  // a box wider than the kind
      {128, 64, Size(60, 90), Size(90, 45)},     // a tall box
      {60, 180, Size(40, 100), Size(100.0f / 3, 100)},
  };
  for (const auto& c : cases) {
    PicInfo kind = kindOf("f" + std::to_string(c.w) + "x" + std::to_string(c.h), c.w, c.h);
    PicObject object(nullptr, &kind, Point(120, 80), c.box, 30, true);
    EXPECT_EQ(object.getSprite(), nullptr);
    EXPECT_FLOAT_EQ(object.getDisplaySize().width, c.shown.width);
    EXPECT_FLOAT_EQ(object.getDisplaySize().height, c.shown.height);
    object.initPicObject();
    engine::Sprite* sprite = object.getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(object.getNaturalSize(), Size(c.w, c.h));
    // Both ratios should agree, as the proportions are kept, but rounding can part them slightly;
    // the smaller one serves both axes. For 128 x 64 shown at 200 x 100 it is 1.5625, and 1.71875
    // while touched.
    const float uniform = std::min(c.shown.width / c.w, c.shown.height / c.h);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), uniform);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), uniform);
    EXPECT_EQ(sprite->getPosition(), Point(120, 80));
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_EQ(sprite->getOpacity(), 255);

    object.onTouchDown();
    EXPECT_FLOAT_EQ(sprite->getScaleX(), uniform * 1.1f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), uniform * 1.1f);
    // Cancelling sets each axis from its own display ratio rather than dividing by 1.1, so
    // rounding does not build up over repeated touches, and the checks below can be exact.
    object.onTouchCancel();
    const Size shown = object.getDisplaySize();
    EXPECT_EQ(sprite->getScaleX(), shown.width / c.w) << "exactly the display ratio";
    EXPECT_EQ(sprite->getScaleY(), shown.height / c.h);
  }
}

// The box reaches 64 to each side of (100, 100) and 16 up and down, so unturned it covers x 36 to
// 164 and y 84 to 116. At 90 degrees these swap: (100, 163) is 63 along the long side and hits,
// (163, 100) is 63 across the short one and misses.
TEST_F(PicObjectTest, APointHitsThePicturesBoxTurnedWithIt) {
  picture("tex/1_1.png", 256, 256);
  PicInfo kind = kindOf("pencil", 128, 32);
  const struct {
    float angle;
    Point point;
    bool in;
  } cases[] = {
      {0, Point(164, 116), true},  // the corner: edges count
      {0, Point(164.5f, 100), false},
      {0, Point(100, 117), false},
      {90, Point(100, 163), true},
      {90, Point(163, 100), false},
      {180, Point(36, 100), true},
      // Turned 15 degrees clockwise: the right end lies below the middle line.
      {15, Point(100 + 62 * std::cos(0.2618f), 100 - 62 * std::sin(0.2618f)), true},
      {15, Point(100 + 62 * std::cos(0.2618f), 100 + 62 * std::sin(0.2618f)), false},
      {-15, Point(100 + 62 * std::cos(0.2618f), 100 + 62 * std::sin(0.2618f)), true},
  };
  for (const auto& c : cases) {
    PicObject object(nullptr, &kind, Point(100, 100), Size(128, 32), c.angle, false);
    // The point is tested before the sprite exists too, where even a point inside the box must
    // miss.
    EXPECT_FALSE(object.isPosIn(c.point));
    object.initPicObject();
    EXPECT_EQ(object.isPosIn(c.point), c.in) << c.angle << ": " << c.point.x << ", " << c.point.y;
  }
}

// This ties the hit test to the engine's own transform, so a wrong sense of rotation in either
// would show. The box equals the frame size, the scale is therefore 1, and the margins of 2 or 3
// units hold on the board as well.
TEST_F(PicObjectTest, TheHitBoxIsWhereTheTurnedSpriteIsDrawn) {
  picture("tex/1_1.png", 256, 256);
  PicInfo kind = kindOf("pencil", 128, 32);
  // Points of the sprite's own frame, carried to the board by the sprite's transform.
  const Point inside[] = {Point(2, 2), Point(126, 30), Point(126, 2), Point(64, 16)};
  const Point outside[] = {Point(-3, 16), Point(131, 16), Point(64, 35), Point(64, -3)};
  for (float angle : {15.0f, -15.0f, 30.0f, 100.0f, 200.0f, 345.0f}) {
    PicObject object(nullptr, &kind, Point(100, 100), Size(128, 32), angle, false);
    object.initPicObject();
    // The points above assume a frame of 128 x 32 units; with another size they would prove
    // nothing, so the test stops here.
    ASSERT_EQ(object.getSprite()->getContentSize(), Size(128, 32));
    for (const Point& p : inside) {
      EXPECT_TRUE(object.isPosIn(object.getSprite()->convertToWorldSpace(p)))
          << angle << ": " << p.x << ", " << p.y;
    }
    for (const Point& p : outside) {
      EXPECT_FALSE(object.isPosIn(object.getSprite()->convertToWorldSpace(p)))
          << angle << ": " << p.x << ", " << p.y;
    }
  }
}

TEST_F(PicObjectTest, AShakeSwingsFourTimesAndEndsAtHome) {
  picture("tex/1_1.png", 256, 256);
  PicInfo kind = kindOf("apple", 100, 100);
  PicObject object(nullptr, &kind, Point(100, 100), Size(60, 60), 0, false);
  object.initPicObject();
  // In both shakes here the first limit is a fifth of the strength given, 10 * 0.2 = 2 and later 5
  // * 0.2 = 1. The delay of 0.5 seconds is 30 frames of 1/60, during which the picture stays put.
  object.setShake(Size(1, 0), 10, 0.5f);
  EXPECT_TRUE(object.isShaking());
  object.setShake(Size(0, 1), 50, 0);
  EXPECT_FLOAT_EQ(object.getShakeLimit(), 2.0f) << "a second shake changes nothing";

  std::vector<float> limits = {object.getShakeLimit()};
  int frames = 0;
  float previousX = 100;
  int turns = 0, lastSign = 1;
  // The frame cap keeps a shake that never ends from hanging the test; the check after the loop
  // then fails instead.
  while (object.isShaking() && frames < 1000) {
    object.updateShake(1.0f / 60);
    ++frames;
    const float x = object.getSprite()->getPositionX();
    EXPECT_EQ(object.getSprite()->getPositionY(), 100.0f);
    if (frames <= 30) {
      EXPECT_EQ(x, 100.0f) << "held by the delay, frame " << frames;
    }
    // Recorded even in the frame that ends the shake, so the fourth reduction is seen: 2 * 0.8 *
    // 0.8 * 0.8 * 0.8 = 0.8192, five values with the starting one.
    if (object.getShakeLimit() != limits.back()) limits.push_back(object.getShakeLimit());
    const int sign = x > previousX ? 1 : x < previousX ? -1 : 0;
    // The last frame's jump home is no swing.
    if (object.isShaking() && sign != 0 && sign != lastSign) {
      // Starting from lastSign 1, the first swing towards +x does not count as a turn, and frames
      // without movement are skipped.
      ++turns;
      lastSign = sign;
    }
    previousX = x;
  }
  EXPECT_FALSE(object.isShaking());
  ASSERT_EQ(limits.size(), 5u);
  const float expected[] = {2, 1.6f, 1.28f, 1.024f, 0.8192f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(limits[i], expected[i], 1e-5) << i;
  EXPECT_EQ(turns, 3) << "the fourth reversal ends the shake at home";
  EXPECT_EQ(object.getSprite()->getPosition(), Point(100, 100));

  // Done: a new shake starts.
  object.setShake(Size(0, 1), 5, 0);
  EXPECT_TRUE(object.isShaking());
  EXPECT_FLOAT_EQ(object.getShakeLimit(), 1.0f);
  object.updateShake(1.0f / 60);
  EXPECT_GT(object.getSprite()->getPositionY(), 100.0f);
}

// The world remembers a locked picture by its pointer. Without the unlock in the destructor it
// would go on holding the address of a deleted object. The world is released last, as the
// picture's destructor still needs it.
TEST_F(PicObjectTest, ADeletedPictureIsUnlockedInItsWorld) {
  PicInfo kind = kindOf("apple", 100, 100);
  GameWorld* world = new GameWorld();
  PicObject* object = new PicObject(world, &kind, Point(), Size(60, 60), 0, false);
  world->lockPicObj(object);
  EXPECT_TRUE(world->isObjLocked(object));
  delete object;
  EXPECT_FALSE(world->isObjLocked(object));
  world->release();
}

class ChestContentTest : public gametest::RecordFixture {
 protected:
  void TearDown() override {
    // Clears the queued draws before the base class tears down, so none reach a later test.
    clearQueuedRandomDraws();
    RecordFixture::TearDown();
  }
};

// The draw is compared with a running sum, and a value equal to a bound still belongs to the lower
// content. With a coin chance of 0.45 the bounds are 0.45, 0.70 and 0.95: 0.70 gives content 1,
// 0.71 passes two bounds and gives 2, and 0.96 passes all three and gives 3.
TEST_F(ChestContentTest, TheDrawWalksTheWeightsInOrder) {
  const struct {
    float coinChance;
    float u;
    int content;
  } cases[] = {
      {0.25f, 0.25f, 0}, {0.25f, 0.26f, 1}, {0.25f, 0.0f, 0},  {0.25f, 0.99f, 3}, {0.45f, 0.45f, 0},
      {0.45f, 0.46f, 1}, {0.45f, 0.70f, 1}, {0.45f, 0.71f, 2}, {0.45f, 0.95f, 2}, {0.45f, 0.96f, 3},
  };
  for (const auto& c : cases) {
    // The coin chance is read from the player's record, so each row sets it before drawing.
    record().boxCoinChance = c.coinChance;
    queueRandomFloats({c.u});
    EXPECT_EQ(Corvale::getBoxRandomObjType(), c.content) << c.coinChance << " " << c.u;
  }
}

}  // namespace
