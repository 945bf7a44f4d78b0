#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "game/data/BuffManager.h"
#include "game/data/StoryManager.h"
#include "game/play/BombEffect.h"
#include "game/play/CleanEffect.h"
#include "game/play/EyePicObjEffect.h"
#include "game/play/GameWorld.h"
#include "game/play/MyArmature.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
#include "tests/game/EffectsFixture.h"
#include "tests/game/LevelWorldFixture.h"

namespace {

using Corvale::BombEffect;
using Corvale::GameWorld;
using Corvale::PicObject;
using Corvale::ShitEffect;
using engine::Point;

TEST(DirtBombColour, BigLevelsMapToTheirColoursAndOthersToNone) {
  const int expected[] = {0, 2, 3, 1, 3, 1, 2, 3, 2, 0};
  for (int level = 0; level <= 9; ++level) EXPECT_EQ(Corvale::effectColorOfBigLevel(level), expected[level]);
  EXPECT_EQ(ShitEffect::create(Point(), 1, 4), nullptr);
  EXPECT_EQ(BombEffect::create(Point(), 1, 0, 0), nullptr);
}

class FreeStandingTest : public gametest::EffectsTest {
 protected:
  void SetUp() override {
    gametest::EffectsTest::SetUp();
    armature("animation/BianBian_1.ExportJson", "BianBian_1", {},
             {{"Animation1", 5}, {"Animation1_Copy1", 5}, {"Animation1_Copy1_Copy1", 5}});
    armature("animation/ZaDan_1.ExportJson", "ZaDan_1", {},
             {{"Ani_Bombprops_Begin", 5}, {"Ani_Bombprops_Cycle", 5}});
  }
};

TEST_F(FreeStandingTest, ABlotHoldsItsFadeWhilePausedAndABombKeepsFading) {
  ShitEffect* blot = ShitEffect::create(Point(10, 10), 10, 1);
  BombEffect* bomb = BombEffect::create(Point(10, 10), 10, 0, 1);
  ASSERT_NE(blot, nullptr);
  ASSERT_NE(bomb, nullptr);
  scene->addChild(blot);
  scene->addChild(bomb);
  frames(20);  // both past their splash and first cycle: fading
  const float blotFade = blot->getArmature()->getElapsedTime();
  const float bombFade = bomb->getArmature()->getElapsedTime();
  EXPECT_GT(blotFade, 0);
  EXPECT_GT(bombFade, 0);
  blot->pause();
  bomb->pause();
  frames(10);
  EXPECT_FLOAT_EQ(blot->getArmature()->getElapsedTime(), blotFade);
  EXPECT_GT(bomb->getArmature()->getElapsedTime(), bombFade);
  // Resumed mid-splash, a new blot starts fading at once.
  ShitEffect* early = ShitEffect::create(Point(), 10, 1);
  scene->addChild(early);
  early->resume();
  frames(1);
  EXPECT_GT(early->getArmature()->getElapsedTime(), 0);
}

TEST_F(FreeStandingTest, AFreeStandingBombFizzesOnceAndEndsWithoutAWorld) {
  BombEffect* bomb = BombEffect::create(Point(), 0.1f, 0, 1);
  engine::WeakRef<engine::Node> alive(bomb);
  scene->addChild(bomb);
  frames(40);  // past its fade: it stays, invisible, for its owner
  EXPECT_TRUE(alive);
  EXPECT_TRUE(bomb->getArmature()->isEnded());
  bomb->endPlay();
  EXPECT_EQ(bomb->getChildrenCount(), 0u);
}

class DirtBombWorldTest : public gametest::LevelWorldFixture {
 protected:
  // A picture on the board that no effect holds.
  PicObject* freePicture(GameWorld* world) {
    for (PicObject* picture : world->getPictures())
      if (!world->isObjLocked(picture) && picture->getSprite() != nullptr) return picture;
    return nullptr;
  }
  static bool onBoard(GameWorld* world, PicObject* picture) {
    const auto pictures = world->getPictures();
    return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
  }
  // One picture under a blot and one under a bomb.
  bool blotAndBomb(GameWorld* world, PicObject*& dirty, PicObject*& bombed) {
    dirty = freePicture(world);
    if (dirty == nullptr) return false;
    world->addShitEffect(dirty);
    bombed = freePicture(world);
    if (bombed == nullptr) return false;
    world->addBombEffect(bombed);
    return true;
  }
  // After the refill's appear actions, which lock their pictures meanwhile.
  void expectNoHiddenLockedPicture(GameWorld* world) {
    driver.frames(60);
    for (PicObject* picture : world->getPictures()) {
      EXPECT_FALSE(world->isObjLocked(picture));
      ASSERT_NE(picture->getSprite(), nullptr);
      EXPECT_TRUE(picture->getSprite()->isVisible());
    }
  }
};

TEST_F(DirtBombWorldTest, ABlotTakesItsPictureAfterItsSplashAndOneWithoutAPictureNothing) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  world->creatShitEffect(Point(100, 100), nullptr);
  const size_t pictures = world->getPictures().size();
  EXPECT_EQ(world->getDirtCount(), 1);
  driver.frames(250);  // past the splash (three movements)
  EXPECT_EQ(world->getPictures().size(), pictures);

  PicObject* picture = freePicture(world);
  ASSERT_NE(picture, nullptr);
  world->addShitEffect(picture);
  EXPECT_TRUE(world->isObjLocked(picture));
  EXPECT_FALSE(picture->getSprite()->isVisible());
  EXPECT_EQ(world->getDirtCount(), 2);
  EXPECT_EQ(world->getDirtEffects().size(), 2u);
  driver.frames(250);
  EXPECT_FALSE(onBoard(world, picture));
  expectNoHiddenLockedPicture(world);
}

TEST_F(DirtBombWorldTest, TheReportingBlotIsTheOneRemovedAndOnlyOnce) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  world->creatShitEffect(Point(100, 100), nullptr);
  world->creatShitEffect(Point(200, 100), nullptr);
  ASSERT_EQ(world->getDirtEffects().size(), 2u);
  auto* older = static_cast<ShitEffect*>(world->getDirtEffects()[0]);
  auto* younger = static_cast<ShitEffect*>(world->getDirtEffects()[1]);
  engine::RefGuard keep(younger);
  world->endShitEffcet(younger);
  world->endShitEffcet(younger);  // reported again: no longer in the list
  ASSERT_EQ(world->getDirtEffects().size(), 1u);
  EXPECT_EQ(world->getDirtEffects()[0], older);
  EXPECT_EQ(world->getDirtCount(), 1);
  EXPECT_EQ(younger->getParent(), nullptr);
}

TEST_F(DirtBombWorldTest, EffectsEndedEarlyLeaveNoHiddenLockedPicture) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* dirty = nullptr;
  PicObject* bombed = nullptr;
  ASSERT_TRUE(blotAndBomb(world, dirty, bombed));
  ASSERT_EQ(world->getBombEffects().size(), 1u);
  driver.frames(2);  // mid-splash and in the first cycle
  world->endShitEffcet(static_cast<ShitEffect*>(world->getDirtEffects()[0]));
  world->removeBomb(static_cast<BombEffect*>(world->getBombEffects()[0]));
  EXPECT_TRUE(world->getDirtEffects().empty());
  EXPECT_TRUE(world->getBombEffects().empty());
  EXPECT_EQ(world->getDirtCount(), 0);
  EXPECT_FALSE(onBoard(world, dirty));
  EXPECT_FALSE(onBoard(world, bombed));
  expectNoHiddenLockedPicture(world);
}

TEST_F(DirtBombWorldTest, ABombTakesItsPictureAfterItsFirstCycle) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* picture = freePicture(world);
  ASSERT_NE(picture, nullptr);
  world->addBombEffect(picture);
  EXPECT_TRUE(world->isObjLocked(picture));
  driver.frames(70);  // the fuse
  EXPECT_TRUE(onBoard(world, picture));
  driver.frames(100);  // the first cycle
  EXPECT_FALSE(onBoard(world, picture));
  expectNoHiddenLockedPicture(world);
}

TEST_F(DirtBombWorldTest, FadeLengthsFollowBuffsAndTheTutorial) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  auto lengths = [world] {
    world->creatShitEffect(Point(100, 100), nullptr);
    world->createBombEffect(Point(100, 100), 0, nullptr, 0);
    const auto* blot = static_cast<ShitEffect*>(world->getDirtEffects().back());
    const auto* bomb = static_cast<BombEffect*>(world->getBombEffects().back());
    return std::make_pair(blot->getArmature()->getDelayTime(), bomb->getArmature()->getDelayTime());
  };
  EXPECT_EQ(lengths(), std::make_pair(30.0f, 30.0f));
  Corvale::BuffManager::getSingleton().addBuff(11);
  EXPECT_EQ(lengths(), std::make_pair(15.0f, 30.0f));
  Corvale::BuffManager::getSingleton().addBuff(7);
  EXPECT_EQ(lengths(), std::make_pair(15.0f, 15.0f));
  Corvale::StoryManager* story = Corvale::StoryManager::getSingletonPtr();
  if (story == nullptr) story = Corvale::StoryManager::init();
  story->setMode(Corvale::STORY_MODE_TUTORIAL);
  EXPECT_FLOAT_EQ(lengths().second, 60.0f);
}

TEST_F(DirtBombWorldTest, AnOpenedChestHandsItsContentToTheWorld) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  const float clock = record().clockAddTime;
  for (int content = 0; content <= 4; ++content) {
    SCOPED_TRACE(content);
    PicObject* chest = freePicture(world);
    ASSERT_NE(chest, nullptr);
    const int coins = world->getCoinsPicked();
    const float time = world->getTimeLeft();
    const size_t dirt = world->getDirtEffects().size();
    const size_t bombs = world->getBombEffects().size();
    const size_t effects = world->getEffectsLayer()->getChildrenCount();
    world->openBoxEffect(chest, content);
    EXPECT_TRUE(world->isObjLocked(chest));
    EXPECT_EQ(world->getChestEffects().size(), 1u);
    driver.frames(200);  // the lid opens at half speed
    EXPECT_TRUE(world->getChestEffects().empty());
    EXPECT_EQ(world->getCoinsPicked(), coins + (content == 0 ? 1 : 0));
    if (content == 1) {
      EXPECT_GT(world->getTimeLeft(), time + clock - 4);
    }
    EXPECT_EQ(world->getDirtEffects().size(), dirt + (content == 2 ? 1 : 0));
    EXPECT_EQ(world->getBombEffects().size(), bombs + (content == 3 ? 1 : 0));
    if (content == 2) {
      EXPECT_EQ(static_cast<ShitEffect*>(world->getDirtEffects().back())->getPicture(), nullptr);
    }
    // A bomb holds the chest picture, locked, until its first cycle ends.
    EXPECT_EQ(onBoard(world, chest), content == 3);
    if (content == 3) {
      EXPECT_TRUE(world->isObjLocked(chest));
    }
    if (content == 4) {
      EXPECT_EQ(world->getEffectsLayer()->getChildrenCount(), effects + 1);
    }
  }
}

}  // namespace

namespace {

TEST_F(DirtBombWorldTest, TheBroomSweepsEveryBlotAndBombAtItsFrame71AndOneRunsAtATime) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* dirty = nullptr;
  PicObject* bombed = nullptr;
  ASSERT_TRUE(blotAndBomb(world, dirty, bombed));
  world->creatShitEffect(Point(100, 100), nullptr);
  EXPECT_TRUE(world->cleanSkillItemDown());
  auto* broom = dynamic_cast<Corvale::CleanEffect*>(world->getBroom());
  ASSERT_NE(broom, nullptr);
  EXPECT_EQ(broom->getParent(), world->getEffectsLayer());
  EXPECT_TRUE(world->cleanSkillItemDown());
  EXPECT_EQ(world->getBroom(), broom) << "a sweep already runs";

  driver.frames(40);
  EXPECT_TRUE(broom->isBroomStarted());
  EXPECT_FALSE(broom->isDirtEnded());
  EXPECT_EQ(world->getBombEffects().size(), 1u);
  driver.frames(39);  // the broom's frame 71, inside the bomb's first cycle
  EXPECT_TRUE(broom->isDirtEnded());
  EXPECT_TRUE(world->getDirtEffects().empty());
  EXPECT_TRUE(world->getBombEffects().empty());
  EXPECT_EQ(world->getDirtCount(), 0);
  EXPECT_FALSE(onBoard(world, dirty));
  EXPECT_FALSE(onBoard(world, bombed));
  EXPECT_NE(world->getBroom(), nullptr) << "the broom still sweeps";
  driver.frames(40);
  EXPECT_EQ(world->getBroom(), nullptr);
  EXPECT_EQ(broom->getParent(), world->getEffectsLayer()) << "a finished broom stays";
  expectNoHiddenLockedPicture(world);
  EXPECT_FALSE(world->cleanSkillItemDown()) << "nothing left to sweep";
}

TEST_F(DirtBombWorldTest, TheBroomAimsAtTheEffectNearestTheCentreOfThemAll) {
  struct Case {
    std::vector<Point> blots, bombs;
    float x;
  };
  // Within half a screen of the left edge, so the point is the target's own.
  // The later effect wins a tie, and one lying on the centre gives way.
  const Case cases[] = {{{Point(50, 100), Point(80, 100)}, {Point(200, 100)}, 80},
                        {{Point(50, 100), Point(150, 100)}, {}, 150},
                        {{Point(50, 100), Point(100, 100)}, {Point(150, 100)}, 150}};
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  for (const Case& c : cases) {
    for (const Point& p : c.blots) world->creatShitEffect(p, nullptr);
    for (const Point& p : c.bombs) world->createBombEffect(p, 0, nullptr, 0);
    ASSERT_TRUE(world->cleanSkillItemDown());
    auto* broom = dynamic_cast<Corvale::CleanEffect*>(world->getBroom());
    ASSERT_NE(broom, nullptr);
    EXPECT_FLOAT_EQ(broom->getPoint().x, c.x);
    EXPECT_FLOAT_EQ(broom->getPoint().y, 100);
    world->endAllDirtEffect();
    broom->removeFromParent();
    world->clearBroom();
  }
}

TEST_F(DirtBombWorldTest, TheEyeLiftsItsPictureThenSpinsARingThatLeavesWithAnyRemoval) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* target = world->_getRightPicObject();
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(world->eyeSkillItemDown());
  auto* up = dynamic_cast<Corvale::EyePicObjUpEffect*>(world->getEyeHint());
  ASSERT_NE(up, nullptr);
  engine::RefGuard keepUp(up);
  EXPECT_EQ(up->getParent(), world->getScrollLayer());
  EXPECT_EQ(up->getDownEffect(), nullptr);
  driver.frames(90);
  Corvale::EyePicObjDownEffect* ring = up->getDownEffect();
  ASSERT_NE(ring, nullptr);
  engine::RefGuard keepRing(ring);
  EXPECT_EQ(ring->getParent(), world->getScrollLayer());
  EXPECT_GT(target->getSprite()->numberOfRunningActions(), 0u);

  PicObject* other = nullptr;
  for (PicObject* picture : world->getPictures())
    if (picture != target && !world->isObjLocked(picture)) other = picture;
  ASSERT_NE(other, nullptr);
  world->removeObj(other);
  EXPECT_EQ(world->getEyeHint(), nullptr);
  EXPECT_EQ(up->getParent(), nullptr);
  EXPECT_EQ(ring->getParent(), nullptr);
  EXPECT_GT(target->getSprite()->numberOfRunningActions(), 0u) << "the wiggle stays on the picture";
}

}  // namespace
