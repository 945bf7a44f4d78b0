/*
 * Pins two rules of the game world: which instance counts as the live one, and how pictures are
 * locked. Constructing a world makes it the live one, and releasing it clears that only if it is
 * still the live one. Locks form a set and not a count, so locking twice needs a single unlock.
 */
#include <gtest/gtest.h>

#include "game/play/GameWorld.h"
#include "tests/support/FrameDriver.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicObject;

TEST(GameWorldTest, AWorldIsLiveFromItsConstructionToItsDestruction) {
  enginetest::FrameDriver driver;
  EXPECT_EQ(GameWorld::getWorld(), nullptr);
  // Readable with no world at all, so the big level is not held by an instance.
  EXPECT_EQ(GameWorld::getBigLevel(), -1) << "before the first level";

  GameWorld* first = new GameWorld();
  EXPECT_EQ(GameWorld::getWorld(), first);
  EXPECT_EQ(first->getLevelType(), 0);
  GameWorld* second = new GameWorld();
  first->release();
  EXPECT_EQ(GameWorld::getWorld(), second) << "an older world leaves the live one alone";
  second->release();
  EXPECT_EQ(GameWorld::getWorld(), nullptr);
}

TEST(GameWorldTest, LockedPicturesAreKeptUntilUnlocked) {
  enginetest::FrameDriver driver;
  GameWorld* world = new GameWorld();
  // Only the addresses count: the set never touches a picture.
  PicObject* a = reinterpret_cast<PicObject*>(0x10);
  PicObject* b = reinterpret_cast<PicObject*>(0x20);
  world->lockPicObj(a);
  world->lockPicObj(a);
  world->lockPicObj(nullptr);
  EXPECT_TRUE(world->isObjLocked(a));
  EXPECT_FALSE(world->isObjLocked(b));
  EXPECT_FALSE(world->isObjLocked(nullptr));
  world->unlockPicObj(a);
  EXPECT_FALSE(world->isObjLocked(a)) << "one unlock frees a picture locked twice";
  // Unlocking a picture that was never locked must do no harm.
  world->unlockPicObj(b);
  world->release();
}

}  // namespace
