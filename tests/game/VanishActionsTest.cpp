/*
 * Plays the vanish, squash and appear actions on one picture and checks its pose and its lock in
 * the world frame by frame. Creating an action is separate from running it: the lock is taken for
 * the picture object passed in, the animation works on the sprite that runs it, and the lock must
 * be gone when the action ends. The first frame is a step at time 0, which the frame counts in
 * these tests allow for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sprite/Sprite.h"
#include "framework/EntityInfo.h"
#include "game/play/ApperAction.h"
#include "game/play/DisapperAction.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "game/play/ScaleDisapper.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/game/PicTableFixture.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicInfo;
using Corvale::PicObject;
using engine::Point;
using engine::Size;

// A 100 x 100 picture kind fitted into a 60 x 60 box, in a world.
class VanishActionsTest : public enginetest::NullDeviceTest {
 protected:
  // The picture frame has to be registered before the object is built, because the object's sprite
  // is made from it. The sprite must be in the scene for its actions to run.
  void SetUp() override {
    NullDeviceTest::SetUp();
    Corvale::EntityInfoManager::create();
    Corvale::PicInfoManager::init()->loadFromText("", "1 2 \n12 13 14 15 16 17 18 19 \nEnd\n", "");
    picture("tex/1_1.png", 256, 256);
    gametest::addPictureFrame("P2", "apple", 100, 100);
    world = new GameWorld();
    object = new PicObject(world, &kind, Point(100, 100), Size(60, 60), 0, false);
    object->initPicObject();
    sprite = object->getSprite();
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
  }
  void TearDown() override {
    // The object was built with a pointer to the world, so it goes first.
    delete object;
    world->release();
    Corvale::PicInfoManager::destroy();
    Corvale::EntityInfoManager::destroy();
    NullDeviceTest::TearDown();
  }
  // Width on screen: 100 at scale 0.6 is 60 at the start.
  float shownWidth() const { return sprite->getContentSize().width * sprite->getScaleX(); }

  // The object gets the address of this member, so it must outlive the object.
  PicInfo kind{"P2_apple 0", Corvale::PIC_OBJ_NORMAL};
  GameWorld* world = nullptr;
  PicObject* object = nullptr;
  engine::Sprite* sprite = nullptr;
};

TEST_F(VanishActionsTest, TheVanishSpinsShrinksAndFadesWhileThePictureIsLocked) {
  auto* vanish = Corvale::DisapperAction::create(0.3f, object, world);
  // The lock is already held after create(), before the sprite runs anything.
  EXPECT_TRUE(world->isObjLocked(object));
  sprite->runAction(vanish);
  // Half of 0.3 s has passed, so each value is halfway: width from 60 to 20 is at 40, opacity
  // 127.5 is cut to 127, and rotation is 19.5 of 39 degrees.
  frames(10);  // the first step is at 0: 0.15 s after nine more
  EXPECT_NEAR(shownWidth(), 40, 0.01f);
  EXPECT_EQ(int(sprite->getOpacity()), 127);
  EXPECT_NEAR(sprite->getRotation(), 19.5f, 0.001f);
  EXPECT_TRUE(world->isObjLocked(object));
  frames(20);
  EXPECT_FALSE(world->isObjLocked(object));
  EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
  EXPECT_NEAR(shownWidth(), 20, 0.01f);
  EXPECT_EQ(int(sprite->getOpacity()), 0);
  EXPECT_NEAR(sprite->getRotation(), 39, 0.001f);
}

TEST_F(VanishActionsTest, TheSquashEndsAtOnePointTwoTimesItsBase) {
  const float base = sprite->getScaleX();
  sprite->runAction(Corvale::ScaleDisapper::create(0.1f, object, world));
  // The step at time 0 already flattens the height to 0.8 while the width still has its base
  // scale.
  frames(1);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), base * 0.8f);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), base);
  frames(10);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), base * 1.2f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), base * 1.2f);
  EXPECT_FALSE(world->isObjLocked(object));
}

TEST_F(VanishActionsTest, TheAppearEndsWithThePicturesOwnPoseWhateverTheFrameTimes) {
  sprite->setRotation(30);
  sprite->setScaleX(-sprite->getScaleX());  // mirrored
  const float sx = sprite->getScaleX(), sy = sprite->getScaleY();
  for (float dt : {1.0f / 60, 0.07f, 0.25f, 1.0f}) {
    sprite->runAction(Corvale::ApperAction::create(0.3f, object, world));
    // However long the frame is, the first step is at 0, so even a frame of 1 s leaves the picture
    // locked.
    frames(1, dt);
    EXPECT_TRUE(world->isObjLocked(object)) << dt;
    // The division is cut to a whole number, so one extra frame covers the rest and one is spare:
    // 0.07 s gives 4 + 2 frames.
    frames(int(0.3f / dt) + 2, dt);
    // Compared exactly, because the sprite is reused for the next frame time and any rounding left
    // over would add up. The negative scale must also survive, or a mirrored picture would flip.
    EXPECT_EQ(sprite->getScaleX(), sx) << dt;
    EXPECT_EQ(sprite->getScaleY(), sy) << dt;
    EXPECT_EQ(sprite->getRotation(), 30) << dt;
    EXPECT_EQ(int(sprite->getOpacity()), 255) << dt;
    EXPECT_FALSE(world->isObjLocked(object)) << dt;
  }
}

// No scale can bring a width of 0 to a target width, so the scale stays at 0.5. The fade and the
// unlocking must not depend on it.
TEST_F(VanishActionsTest, ASpriteWithoutWidthKeepsItsScaleAndStillVanishes) {
  engine::Sprite* empty = engine::Sprite::create();
  scene->addChild(empty);
  empty->setScale(0.5f);
  empty->runAction(Corvale::DisapperAction::create(0.3f, object, world));
  frames(30);
  EXPECT_EQ(empty->getScale(), 0.5f);
  EXPECT_EQ(int(empty->getOpacity()), 0);
  EXPECT_FALSE(world->isObjLocked(object));
}

}  // namespace
