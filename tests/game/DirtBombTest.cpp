/*
 * Runs the level's dirt, bomb, chest, coin, clock, bean, broom and eye effects frame by frame,
 * alone in a scene or inside a played level. FreeStandingTest registers tiny armatures, so an
 * effect passes its movements in a few steps. DirtBombWorldTest plays a level and follows the
 * world's lists, counters and locks. An effect put on a picture locks it, and the picture leaves
 * the board at a set movement or when the effect is ended early. Several tests therefore close
 * with expectNoHiddenLockedPicture, which first lets the refill finish. Waits are counted at 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/effects/Armature.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "framework/AudioEngine.h"
#include "game/data/BuffManager.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/StoryManager.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/BombEffect.h"
#include "game/play/CleanEffect.h"
#include "game/play/CounterEffect.h"
#include "game/play/DispearEffect.h"
#include "game/play/EyePicObjEffect.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/LuckyStar.h"
#include "game/play/MyArmature.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
#include "game/play/UINormalSkillButton.h"
#include "tests/game/EffectsFixture.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::BombEffect;
using Corvale::GameWorld;
using Corvale::PicObject;
using Corvale::ShitEffect;
using engine::Point;

TEST(DirtBombColour, BigLevelsMapToTheirColoursAndOthersToNone) {
  // Indexed by big level, 0 to 9; the value 0 means that the level has no effect colour. Level 3,
  // for example, gives colour 1, and levels 0 and 9 give none.
  const int expected[] = {0, 2, 3, 1, 3, 1, 2, 3, 2, 0};
  for (int level = 0; level <= 9; ++level) EXPECT_EQ(Corvale::effectColorOfBigLevel(level), expected[level]);
  // The last argument is the colour. 4 lies beyond the three colours of the table and 0 is none,
  // so both factories must return null instead of an effect without an armature.
  EXPECT_EQ(ShitEffect::create(Point(), 1, 4), nullptr);
  EXPECT_EQ(BombEffect::create(Point(), 1, 0, 0), nullptr);
}

class FreeStandingTest : public gametest::EffectsTest {
 protected:
  void SetUp() override {
    gametest::EffectsTest::SetUp();
    // Only the armatures of colour 1 are registered, so the free-standing tests have to use that
    // colour. The blot gets three movements of 5 frames, the bomb a fuse and a cycle of 5 each: 15
    // and 10 frames, after which they fade.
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
  // The elapsed time belongs to the fade and not to the movements before it, so a value above 0
  // shows that the fade has begun.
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
  // No pause came before this resume. It cuts the movements short, so one frame is enough here
  // where the first blot had 15 frames of movements to go through.
  early->resume();
  frames(1);
  EXPECT_GT(early->getArmature()->getElapsedTime(), 0);
}

TEST_F(FreeStandingTest, AFreeStandingBombFizzesOnceAndEndsWithoutAWorld) {
  BombEffect* bomb = BombEffect::create(Point(), 0.1f, 0, 1);
  // The weak reference turns false if the node is destroyed, so it can be asked after the wait.
  // The movements take 10 frames and a fade of 0.1 s takes 6, so 40 frames lie well past the end.
  engine::WeakRef<engine::Node> alive(bomb);
  scene->addChild(bomb);
  frames(40);  // past its fade: it stays, invisible, for its owner
  EXPECT_TRUE(alive);
  EXPECT_TRUE(bomb->getArmature()->isEnded());
  // There is no world to report to, so endPlay has to manage without one and still take the
  // armature off the node.
  bomb->endPlay();
  EXPECT_EQ(bomb->getChildrenCount(), 0u);
}

class DirtBombWorldTest : public gametest::LevelWorldFixture {
 protected:
  // A picture on the board that no effect holds.
  PicObject* freePicture(GameWorld* world) {
    // Returns the first picture in the list that is unlocked and has a sprite, or null when there
    // is none, which the callers check. Effects lock their pictures, so a call after adding one
    // yields a different picture.
    for (PicObject* picture : world->getPictures())
      if (!world->isObjLocked(picture) && picture->getSprite() != nullptr) return picture;
    return nullptr;
  }
  static bool onBoard(GameWorld* world, PicObject* picture) {
    // One list is held for the whole search, so that both ends belong to the same container. The
    // search compares pointers and does not read the picture, which may have been removed by now.
    const auto pictures = world->getPictures();
    return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
  }
  // One picture under a blot and one under a bomb.
  bool blotAndBomb(GameWorld* world, PicObject*& dirty, PicObject*& bombed) {
    dirty = freePicture(world);
    if (dirty == nullptr) return false;
    // The blot comes before the second search: it locks its picture, so freePicture cannot return
    // the same one for the bomb.
    world->addShitEffect(dirty);
    bombed = freePicture(world);
    if (bombed == nullptr) return false;
    world->addBombEffect(bombed);
    return true;
  }
  // After the refill's appear actions, which lock their pictures meanwhile.
  // The tag counts stay those of the pictures on the board.
  void expectNoHiddenLockedPicture(GameWorld* world) {
    driver.frames(60);
    std::map<std::string, int> tags;
    for (PicObject* picture : world->getPictures()) {
      EXPECT_FALSE(world->isObjLocked(picture));
      // The next line reads through the sprite, so a null has to stop here. A failed ASSERT leaves
      // only this helper; the calling test goes on.
      ASSERT_NE(picture->getSprite(), nullptr);
      EXPECT_TRUE(picture->getSprite()->isVisible());
      for (const std::string& tag : picture->getInfo()->tags) ++tags[tag];
      for (const std::string& tag : picture->getInfo()->extraTags) ++tags[tag];
    }
    // Two passes are needed. This one compares the world's nonzero counts with the board, where a
    // tag that no picture carries reads as 0; the next one looks for tags on the board that the
    // world has no entry for. The lookup can add a 0 entry to the map, but for a tag the world
    // does have.
    for (const auto& counted : world->getTagCounts())
      if (counted.second != 0) EXPECT_EQ(tags[counted.first], counted.second) << counted.first;
    for (const auto& onBoard : tags)
      EXPECT_EQ(world->getTagCounts().count(onBoard.first), 1u) << onBoard.first;
  }
};

TEST_F(DirtBombWorldTest, ABlotTakesItsPictureAfterItsSplashAndOneWithoutAPictureNothing) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  world->creatShitEffect(Point(100, 100), nullptr);
  // The blot without a picture counts as dirt but has nothing to take away, so the number of
  // pictures must stay the same past the splash.
  const size_t pictures = world->getPictures().size();
  EXPECT_EQ(world->getDirtCount(), 1);
  driver.frames(250);  // past the splash (three movements)
  EXPECT_EQ(world->getPictures().size(), pictures);

  PicObject* picture = freePicture(world);
  ASSERT_NE(picture, nullptr);
  world->addShitEffect(picture);
  EXPECT_TRUE(world->isObjLocked(picture));
  EXPECT_FALSE(picture->getSprite()->isVisible());
  // The first blot is still there and counts as well: after its splash it fades for 30 s, which is
  // 1800 frames.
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
  // The guard keeps the blot alive once the world has let it go; the second report and the check
  // of its parent still need the object.
  engine::RefGuard keep(younger);
  // The younger one is reported first because a removal that simply took the front of the list
  // would take the older blot and fail the checks below.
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
  // Neither effect has yet reached the movement at which it gives up its picture, so the removals
  // checked below come from ending the effects by hand.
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
  // The picture survives the fuse and goes with the first cycle. The checks before and after the
  // second wait place its removal between frame 71 and frame 170.
  EXPECT_TRUE(onBoard(world, picture));
  driver.frames(100);  // the first cycle
  EXPECT_FALSE(onBoard(world, picture));
  expectNoHiddenLockedPicture(world);
}

TEST_F(DirtBombWorldTest, FadeLengthsFollowBuffsAndTheTutorial) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // Each call makes a new blot and a new bomb and reads the ones at the back of the lists, so a
  // buff added between two calls shows in the next pair.
  auto lengths = [world] {
    world->creatShitEffect(Point(100, 100), nullptr);
    world->createBombEffect(Point(100, 100), 0, nullptr, 0);
    const auto* blot = static_cast<ShitEffect*>(world->getDirtEffects().back());
    const auto* bomb = static_cast<BombEffect*>(world->getBombEffects().back());
    return std::make_pair(blot->getArmature()->getDelayTime(), bomb->getArmature()->getDelayTime());
  };
  EXPECT_EQ(lengths(), std::make_pair(30.0f, 30.0f));
  // Buff 11 halves the blot's fade from 30 s to 15 s and leaves the bomb's alone; buff 7 below
  // does the same for the bomb.
  Corvale::BuffManager::getSingleton().addBuff(11);
  EXPECT_EQ(lengths(), std::make_pair(15.0f, 30.0f));
  Corvale::BuffManager::getSingleton().addBuff(7);
  EXPECT_EQ(lengths(), std::make_pair(15.0f, 15.0f));
  Corvale::StoryManager* story = Corvale::StoryManager::getSingletonPtr();
  // The story manager may exist already, so it is created only when it is missing.
  if (story == nullptr) story = Corvale::StoryManager::init();
  story->setMode(Corvale::STORY_MODE_TUTORIAL);
  // Buff 7 is still active, yet the tutorial's length wins: 60 s, neither the plain 30 nor the
  // halved 15.
  EXPECT_FLOAT_EQ(lengths().second, 60.0f);
}

TEST_F(DirtBombWorldTest, AnOpenedChestHandsItsContentToTheWorld) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  const float clock = record().clockAddTime;
  // The content number decides what comes out: 0 a coin, 1 time, 2 a blot without a picture, 3 a
  // bomb that takes over the chest's picture, and 4 something that leaves one more child in the
  // effects layer. The values before the opening are read anew in each pass, because earlier blots
  // and bombs are still there.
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
      // The clock goes on while the lid opens. 200 frames are about 3.3 s, so the gain may come
      // out up to 4 s short.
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
  // While a sweep runs, the call still answers true but must neither replace nor restart the
  // broom. It answers false further down, when there is nothing to sweep.
  EXPECT_TRUE(world->cleanSkillItemDown());
  EXPECT_EQ(world->getBroom(), broom) << "a sweep already runs";

  driver.frames(40);
  EXPECT_TRUE(broom->isBroomStarted());
  EXPECT_FALSE(broom->isDirtEnded());
  EXPECT_EQ(world->getBombEffects().size(), 1u);
  // 40 + 39 = 79 frames have passed, and the bomb would keep its picture until its first cycle
  // ends. The picture that is gone below was therefore taken by the sweep.
  driver.frames(39);  // the broom's frame 71, inside the bomb's first cycle
  EXPECT_TRUE(broom->isDirtEnded());
  EXPECT_TRUE(world->getDirtEffects().empty());
  EXPECT_TRUE(world->getBombEffects().empty());
  EXPECT_EQ(world->getDirtCount(), 0);
  EXPECT_FALSE(onBoard(world, dirty));
  EXPECT_FALSE(onBoard(world, bombed));
  EXPECT_NE(world->getBroom(), nullptr) << "the broom still sweeps";
  // Taken while the broom still runs, to tell a destroyed broom from one that the world has merely
  // forgotten.
  engine::WeakRef<engine::Node> sweeping(broom);
  driver.frames(40);
  EXPECT_EQ(world->getBroom(), nullptr);
  EXPECT_FALSE(sweeping) << "a finished broom leaves its layer";
  expectNoHiddenLockedPicture(world);
  EXPECT_FALSE(world->cleanSkillItemDown()) << "nothing left to sweep";
  world->creatShitEffect(Point(100, 100), nullptr);
  EXPECT_TRUE(world->cleanSkillItemDown());
  EXPECT_NE(world->getBroom(), nullptr) << "after its end a new sweep starts";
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
                        {{Point(50, 100), Point(100, 100)}, {Point(150, 100)}, 150},
                        {{Point(100, 100), Point(50, 100), Point(150, 100)}, {}, 150}};
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // In the first case 80 lies nearest to the middle of 50, 80 and 200. In the second, 50 and 150
  // are equally far from the centre 100, so the later 150 wins. In the third and fourth, the
  // effect at 100 lies on the centre and is passed over, which leaves the same tie between 50 and
  // 150.
  for (const Case& c : cases) {
    for (const Point& p : c.blots) world->creatShitEffect(p, nullptr);
    for (const Point& p : c.bombs) world->createBombEffect(p, 0, nullptr, 0);
    ASSERT_TRUE(world->cleanSkillItemDown());
    auto* broom = dynamic_cast<Corvale::CleanEffect*>(world->getBroom());
    ASSERT_NE(broom, nullptr);
    EXPECT_FLOAT_EQ(broom->getPoint().x, c.x);
    EXPECT_FLOAT_EQ(broom->getPoint().y, 100);
    // All three steps are needed before the next case: leftover effects would move the centre, the
    // node would stay in its layer, and a broom that the world still holds would keep a new sweep
    // from starting.
    world->endAllDirtEffect();
    broom->removeFromParent();
    world->clearBroom();
  }
}

TEST_F(DirtBombWorldTest, TheEyeLiftsItsPictureThenSpinsARingThatLeavesWithAnyRemoval) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // Asked before the eye is used, to know which picture the eye is going to choose.
  PicObject* target = world->_getRightPicObject();
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(world->eyeSkillItemDown());
  auto* up = dynamic_cast<Corvale::EyePicObjUpEffect*>(world->getEyeHint());
  ASSERT_NE(up, nullptr);
  // The removal further down takes this effect and its ring off the board, and their parents are
  // read after that, so both are guarded.
  engine::RefGuard keepUp(up);
  EXPECT_EQ(up->getParent(), world->getScrollLayer());
  EXPECT_EQ(up->getDownEffect(), nullptr);
  driver.frames(90);
  Corvale::EyePicObjDownEffect* ring = up->getDownEffect();
  ASSERT_NE(ring, nullptr);
  engine::RefGuard keepRing(ring);
  EXPECT_EQ(ring->getParent(), world->getScrollLayer());
  EXPECT_GT(target->getSprite()->numberOfRunningActions(), 0u);

  // A picture other than the target is removed, since any removal has to end the hint. Locked ones
  // are passed over because an effect holds them.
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

namespace {

using Corvale::CoinOrTimeTextEffect;
using Corvale::DispearEffect;
using Corvale::LuckyStar;

// The children of a node of one kind.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
  // Only direct children are looked at, in their order. The dynamic_cast also accepts derived
  // classes, so asking for a base class such as BaseTextEffect returns its special kinds too.
  std::vector<T*> found;
  for (engine::Node* child : parent->getChildren())
    if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
  return found;
}

// Whether the HUD's coin light shows (it hides again once played).
bool goldLightShows(GameWorld* world) {
  // The frame's armatures are told apart by position: the light is the one that stands exactly at
  // coinPos.
  for (engine::Node* child : world->getGameFrame()->getChildren())
    if (dynamic_cast<engine::Armature*>(child) != nullptr && child->getPosition() == Corvale::coinPos &&
        child->isVisible())
      return true;
  return false;
}

// Frames until the layer holds no tail batch any more; -1 past `limit`.
int framesUntilLanded(enginetest::FrameDriver& driver, engine::Node* layer, int limit) {
  // Steps one frame at a time, so the result is exact. A layer with no batch from the start also
  // gives 1, so the flight has to be launched before the call; with several batches, the last one
  // to leave counts.
  for (int frame = 1; frame <= limit; ++frame) {
    driver.frames(1);
    if (childrenOf<engine::SpriteBatchNode>(layer).empty()) return frame;
  }
  return -1;
}

TEST_F(DirtBombWorldTest, CoinsTimeAndBeansLeaveWithTheirTextFlightAndBurst) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  engine::Node* board = world->getScrollLayer();
  engine::Node* effects = world->getEffectsLayer();
  // Pictures have board coordinates, while the effects layer does not scroll with the board.
  // Adding this offset turns a point of the first into one of the second.
  const float offset = world->getScrollLayer()->getContentOffset().x;
  Corvale::PlayerRecord& r = record();

  PicObject* coin = freePicture(world);
  ASSERT_NE(coin, nullptr);
  // Read now, because the next call takes the picture off the board.
  const Point coinAt = coin->getSprite()->getPosition();
  world->addFlyCoinEffect(coin, 5);
  EXPECT_FALSE(onBoard(world, coin));
  const auto coinTexts = childrenOf<CoinOrTimeTextEffect>(board);
  ASSERT_EQ(coinTexts.size(), 1u);
  EXPECT_EQ(coinTexts[0]->m_text->getString(), "+5C");
  EXPECT_EQ(coinTexts[0]->getArmature()->getPosition(), coinAt);
  ASSERT_EQ(childrenOf<DispearEffect>(board).size(), 1u);
  EXPECT_EQ(childrenOf<DispearEffect>(board)[0]->getArmature()->getPosition(), coinAt);
  const auto tails = childrenOf<engine::SpriteBatchNode>(effects);
  ASSERT_EQ(tails.size(), 1u);
  std::vector<int> opacities;
  for (engine::Node* sprite : tails[0]->getChildren()) opacities.push_back(sprite->getOpacity());
  // The seven tail sprites fade in steps of 36, which is 255 / 7 cut to a whole number: 7 x 36 =
  // 252 for the first, 36 for the last.
  EXPECT_EQ(opacities, (std::vector<int>{252, 216, 180, 144, 108, 72, 36}));
  EXPECT_FLOAT_EQ(tails[0]->getScale(), artScale / 2);
  const Point from(coinAt.x + offset, coinAt.y);
  // The coin covers 400 points a second at 60 frames a second: 200 points take 0.5 s, or 30
  // frames. The check allows 2 frames either way for the starting step and the cut to a whole
  // number.
  const int flight = static_cast<int>(from.distance(Corvale::coinPos) / 400 * 60);
  EXPECT_FALSE(goldLightShows(world));
  EXPECT_NEAR(framesUntilLanded(driver, effects, 600), flight, 2) << "distance / 400 s";
  EXPECT_TRUE(goldLightShows(world)) << "the coin light flashes on arrival";

  PicObject* clock = freePicture(world);
  ASSERT_NE(clock, nullptr);
  const Point clockAt = clock->getSprite()->getPosition();
  const float scale = clock->getSprite()->getScale();
  const float time = world->getTimeLeft();
  world->addFlyTimeEffect(clock, 3);
  // The time is added at once and does not wait for the clock to land.
  EXPECT_FLOAT_EQ(world->getTimeLeft(), time + 3);
  // Unlike the coin's text, this one lies in the effects layer, so its position includes the
  // scroll offset.
  const auto timeTexts = childrenOf<CoinOrTimeTextEffect>(effects);
  ASSERT_EQ(timeTexts.size(), 1u);
  EXPECT_EQ(timeTexts[0]->m_text->getString(), "+3S");
  EXPECT_EQ(timeTexts[0]->getArmature()->getPosition(), Point(clockAt.x + offset, clockAt.y));
  const auto clocks = childrenOf<engine::SpriteBatchNode>(effects);
  ASSERT_EQ(clocks.size(), 1u);
  EXPECT_EQ(clocks[0]->getChildrenCount(), 7u);
  EXPECT_FLOAT_EQ(clocks[0]->getScale(), scale / 2);
  EXPECT_GT(framesUntilLanded(driver, effects, 600), 0) << "lands on the HUD's clock";

  PicObject* bean = freePicture(world);
  ASSERT_NE(bean, nullptr);
  const uint32_t spins = r.spinNum;
  // A burst of the earlier pictures may still be on the board, so only the increase by one is
  // checked.
  const size_t bursts = childrenOf<DispearEffect>(board).size();
  world->addFlyBeanEffect(bean);
  EXPECT_EQ(r.spinNum, spins + 1u);
  EXPECT_EQ(childrenOf<LuckyStar>(effects).size(), 1u);
  EXPECT_EQ(childrenOf<DispearEffect>(board).size(), bursts + 1);
  EXPECT_FALSE(onBoard(world, bean));
  expectNoHiddenLockedPicture(world);
}

TEST_F(DirtBombWorldTest, ItemsAndBonusesFloatTheirNumbersWhereThePlayerLooks) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  engine::Node* effects = world->getEffectsLayer();
  const Point centre(spDPhoneSize.width / 2, spDPhoneSize.height / 2);
  // The half second shows that the text is cut to whole seconds: 20.5 becomes "+20S".
  record().clockAddTime = 20.5f;
  ASSERT_TRUE(world->timeSkillItemDown());
  const auto clock = childrenOf<Corvale::AddTimeTextEffect>(effects);
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_EQ(clock[0]->m_text->getString(), "+20S");
  EXPECT_EQ(clock[0]->getArmature()->getPosition(), centre);

  // A loss shows its cross and its number, one under a second "-as"; no change only the cross.
  const size_t sprites = childrenOf<engine::Sprite>(effects).size();
  // A loss is written with a letter in place of its digit, counted from a for 0: 7 gives h, and
  // 0.5 is cut to 0 and gives a. The last call, with no change, adds a cross but no text, so three
  // calls give two texts.
  world->createAddTimeText(-7, Point(10, 10), true);
  world->createAddTimeText(-0.5f, Point(10, 10), true);
  world->createAddTimeText(0, Point(10, 10), true);
  const auto losses = childrenOf<CoinOrTimeTextEffect>(effects);
  ASSERT_EQ(losses.size(), 2u);
  EXPECT_EQ(losses[0]->m_text->getString(), "-hs");
  EXPECT_EQ(losses[1]->m_text->getString(), "-as");
  EXPECT_EQ(childrenOf<engine::Sprite>(effects).size(), sprites + 3) << "three crosses";

  // The flag doubles the coins and not the time: 3 coins show as 6 and 2 as 4, while the 2 s stay
  // 2. It is global, so it is cleared as soon as the texts are made.
  Corvale::s_doubleCoin = true;
  world->createPicOkAddTimeCoin(2, 3, Point(100, 100));
  world->createStageCompleteAddTimeCoin(2, 2, Point());
  Corvale::s_doubleCoin = false;
  const auto pick = childrenOf<Corvale::CoinAndTimeTextEffect>(effects);
  ASSERT_EQ(pick.size(), 1u);
  EXPECT_EQ(pick[0]->m_coinText->getString(), "+6C") << "shown doubled, as the record pays";
  EXPECT_EQ(pick[0]->m_timeText->getString(), "+2S");
  const auto stage = childrenOf<Corvale::StageCompleteTimeCoinEffect>(world->getOverlayLayer());
  ASSERT_EQ(stage.size(), 1u);
  EXPECT_EQ(stage[0]->m_coinText->getString(), "+4C");
  // The text was created with Point(), yet it stands at the centre of the screen.
  EXPECT_EQ(stage[0]->getArmature()->getPosition(), centre);
  driver.frames(120);
  EXPECT_TRUE(childrenOf<Corvale::BaseTextEffect>(effects).empty()) << "every text leaves after its movement";
  EXPECT_TRUE(childrenOf<Corvale::BaseTextEffect>(world->getOverlayLayer()).empty());
}

TEST_F(DirtBombWorldTest, AFlightToItsOwnStartStillTakesATenthOfASecond) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  const float offset = world->getScrollLayer()->getContentOffset().x;
  // The flight adds the scroll offset to a board point. Subtracting it here makes start and goal
  // the same, a distance of 0 that would otherwise give a flight of no length in time.
  world->createFlyCoinWithTailEffect(Point(Corvale::coinPos.x - offset, Corvale::coinPos.y));
  // The first step starts the clock; 0.1 s is six frames later.
  EXPECT_EQ(framesUntilLanded(driver, world->getEffectsLayer(), 60), 7);
  EXPECT_TRUE(goldLightShows(world));
}

TEST_F(DirtBombWorldTest, AChestsGoldAndTimeFlyToTheHud) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  engine::Node* effects = world->getEffectsLayer();
  // The heap of gold: a node of the gold and its shine (tag 1).
  auto heaps = [effects] {
    std::vector<engine::Node*> found;
    for (engine::Node* child : effects->getChildren())
      if (child->getChildrenCount() == 2 && child->getChildByTag(1) != nullptr) found.push_back(child);
    return found;
  };
  PicObject* chest = freePicture(world);
  ASSERT_NE(chest, nullptr);
  world->openBoxEffect(chest, 0);
  // Stops at the first frame that shows the heap, so its start is read before it has got far. The
  // limit of 200 ends the loop if no heap appears.
  for (int i = 0; i < 200 && heaps().empty(); ++i) driver.frames(1);
  ASSERT_EQ(heaps().size(), 1u);
  engine::WeakRef<engine::Node> heap(heaps()[0]);
  const Point start = heap.get()->getPosition();
  driver.frames(3);
  ASSERT_TRUE(heap);
  EXPECT_LT(heap.get()->getPosition().distance(Corvale::coinPos), start.distance(Corvale::coinPos));
  EXPECT_LT(heap.get()->getOpacity(), 255) << "it fades on its way";
  // The whole flight at 400 points a second plus 2 frames, on top of the 3 already flown. A heap
  // 200 points away needs 30 frames and is looked for after 35.
  driver.frames(static_cast<int>(start.distance(Corvale::coinPos) / 400 * 60) + 2);
  EXPECT_FALSE(heap) << "removed on arrival";

  PicObject* clock = freePicture(world);
  ASSERT_NE(clock, nullptr);
  world->openBoxEffect(clock, 1);
  for (int i = 0; i < 200 && childrenOf<engine::SpriteBatchNode>(effects).empty(); ++i) driver.frames(1);
  EXPECT_EQ(childrenOf<engine::SpriteBatchNode>(effects).size(), 1u) << "a clock flies from the chest";
}

TEST_F(DirtBombWorldTest, InACoinLevelAChestsTimeTurnsIntoCoins) {
  // The third argument asks for level type 1, the coin level; the check below makes sure that this
  // type was really loaded.
  GameWorld* world = playLevel(1, 1, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->getLevelType(), 1);
  PicObject* chest = freePicture(world);
  ASSERT_NE(chest, nullptr);
  const float time = world->getTimeLeft();
  world->openBoxEffect(chest, 1);
  driver.frames(200);
  EXPECT_EQ(world->getCoinsPicked(), 1);
  // At most the old value, since the level's clock may have run on during the 200 frames.
  EXPECT_LE(world->getTimeLeft(), time) << "no time added";
  EXPECT_TRUE(childrenOf<engine::SpriteBatchNode>(world->getEffectsLayer()).empty()) << "no clock flies";
}

TEST_F(DirtBombWorldTest, ThePausePanelHoldsABlotsFadeButNotABombs) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  world->creatShitEffect(Point(100, 100), nullptr);
  world->createBombEffect(Point(200, 100), 0, nullptr, 0);
  auto* blot = static_cast<ShitEffect*>(world->getDirtEffects()[0]);
  auto* bomb = static_cast<BombEffect*>(world->getBombEffects()[0]);
  driver.frames(250);  // past the splash and the first cycle: both fade
  const float blotFade = blot->getArmature()->getElapsedTime();
  const float bombFade = bomb->getArmature()->getElapsedTime();
  ASSERT_GT(blotFade, 0);
  ASSERT_GT(bombFade, 0);
  driver.backKey();
  ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_PAUSED);
  driver.frames(60);
  EXPECT_FLOAT_EQ(blot->getArmature()->getElapsedTime(), blotFade);
  // 60 frames are 1 s, and the bound of 0.9 s leaves a little room. The blot above must not have
  // moved at all in that time.
  EXPECT_GT(bomb->getArmature()->getElapsedTime(), bombFade + 0.9f);
  driver.backKey();
  driver.frames(30);
  ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
  // 30 frames are 0.5 s; asking for 0.3 s leaves 0.2 s for the panel to close before the fade goes
  // on.
  EXPECT_GT(blot->getArmature()->getElapsedTime(), blotFade + 0.3f);
}

}  // namespace

namespace {

// A world that only counts its story steps.
class StoryCountingWorld : public GameWorld {
 public:
  // The bomb reaches this through GameWorld, so the override counts the calls without running a
  // real story step.
  bool showStory() override {
    ++stories;
    return false;
  }
  int stories = 0;
};

TEST_F(FreeStandingTest, InTheTutorialOnlyABombsFirstCycleTellsTheStory) {
  Corvale::StoryManager* story = Corvale::StoryManager::init();
  // The bomb below takes its colour from the current level, and level 3 maps to the one colour
  // whose armatures the fixture registers. With the level left unset there would be no bomb to
  // test.
  GameWorld::m_bigLevelID = 3;  // colour 1
  // The test owns the one reference that new gives and hands it back with release at the end. By
  // then both bombs, which were given this world, have left the scene.
  auto* counting = new StoryCountingWorld;
  const struct {
    Corvale::StoryManagerGuide mode;
    int stories;
  } cases[] = {{Corvale::STORY_MODE_TUTORIAL, 1}, {Corvale::STORY_MODE_NORMAL, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    story->setMode(c.mode);
    counting->stories = 0;
    BombEffect* bomb = BombEffect::create(Point(), 30, nullptr, counting, 0, 0);
    ASSERT_NE(bomb, nullptr);
    scene->addChild(bomb);
    frames(6);
    EXPECT_EQ(counting->stories, 0) << "not during the fuse";
    // The fuse and the first cycle take 10 of the 36 frames, so further cycles follow. The count
    // still has to be 1 in the tutorial, which shows that later cycles tell nothing.
    frames(30);  // five more cycles
    EXPECT_EQ(counting->stories, c.stories);
    bomb->removeFromParent();
  }
  counting->release();
  // The level and the story manager are global; left as they are, they would reach into the tests
  // that follow.
  GameWorld::m_bigLevelID = -1;
  Corvale::StoryManager::destroy();
}

// Keeps a list of names and not a flag, so that a second report of the same end shows up as a
// second entry.
struct EndListener : Corvale::GameEffectDelegate {
  void endPlayEffect(std::string name) override { names.push_back(name); }
  std::vector<std::string> names;
};

TEST_F(FreeStandingTest, TheCounterTellsItsEndOnceAfterItsFirstMovementAndTheBoxEndTellsNothing) {
  armature("effect/three.ExportJson", "three", {}, {{"Action0", 5}, {"Counter", 5}, {"BoxEnd", 5}});
  EndListener listener;
  auto* counter = Corvale::CounterEffect::create(Point(50, 50), &listener);
  scene->addChild(counter);
  engine::Armature* armature = counter->getArmature();
  // The counter drops its armature when the movement ends, and the armature's parent is read after
  // that, so it needs a reference of its own.
  engine::RefGuard keep(armature);
  // The armature stands 20 points above the point that was given: y 50 becomes 70.
  EXPECT_EQ(armature->getPosition(), Point(50, 70));
  frames(20);
  EXPECT_EQ(listener.names, std::vector<std::string>{"CounterEffect"});
  EXPECT_EQ(armature->getParent(), nullptr);
  EXPECT_EQ(counter->getParent(), scene) << "the empty node stays";

  // "Counter" hands over to "BoxEnd", played once, which ends nothing.
  auto* boxed = Corvale::CounterEffect::create(Point(), &listener);
  scene->addChild(boxed);
  // Replaces the movement that create started, so that the handover can be watched from its
  // beginning. "Counter" lasts 5 frames, so after 7 "BoxEnd" is playing.
  boxed->getArmature()->getAnimation()->play("Counter");
  frames(7);
  EXPECT_EQ(boxed->getArmature()->getAnimation()->getCurrentMovementID(), "BoxEnd");
  frames(20);
  // The 20 frames are well past the 5 of "BoxEnd". The one name in the list is still that of the
  // first counter, and the armature checked next has stayed in place.
  EXPECT_EQ(listener.names.size(), 1u);
  EXPECT_NE(boxed->getArmature(), nullptr);

  // Without a delegate the end only drops the armature.
  auto* alone = Corvale::CounterEffect::create(Point(), nullptr);
  scene->addChild(alone);
  frames(20);
  EXPECT_EQ(alone->getArmature(), nullptr);
}

TEST_F(FreeStandingTest, ALuckyBeanRisesBurstsAndLeavesAnEmptyNodeWhateverItsFloat) {
  // A looping movement does not come to a final stop, so a bean that waited for one would stay for
  // ever. Both kinds of data have to lead to the same end after the first pass.
  for (bool looped : {false, true}) {
    SCOPED_TRACE(looped);
    armature("animation/Ani_LuckyBean.ExportJson", "Ani_LuckyBean", {}, {{"Ani_LuckyBean", 10, looped}});
    std::vector<Point> risen;
    for (float unused : {15.0f, 90.0f}) {
      auto* bean = LuckyStar::create(Point(30, 40), unused);
      scene->addChild(bean);
      ASSERT_EQ(bean->getChildrenCount(), 1u);
      engine::Node* armature = bean->getChildren()[0];
      EXPECT_FLOAT_EQ(armature->getScale(), artScale);
      // 4 frames are about 0.067 s, enough for the rise of 40 points from (30, 40) to (30, 80).
      // With 10 more frames the 10-frame movement is over too, and the armature must be gone.
      frames(4);  // past the 0.05 s rise
      risen.push_back(armature->getPosition());
      frames(10);
      EXPECT_EQ(bean->getChildrenCount(), 0u);
      EXPECT_EQ(bean->getParent(), scene);
      bean->removeFromParent();
    }
    EXPECT_EQ(risen[0], Point(30, 80));
    EXPECT_EQ(risen[1], risen[0]);
    // Drops the registered armature data, so that the next pass can register the same name with
    // the other loop flag.
    engine::ArmatureDataManager::destroyInstance();
  }
}

}  // namespace

namespace {

TEST_F(DirtBombWorldTest, TheEyeFitsItsPictureTallOrWide) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* picture = freePicture(world);
  ASSERT_NE(picture, nullptr);
  engine::Sprite* sprite = picture->getSprite();
  const engine::Size own = sprite->getContentSize();
  ASSERT_GT(own.width, 0);
  ASSERT_GT(own.height, 0);
  // The eye armature is fitted to the larger side, the ring to the smaller and a tenth more.
  const struct {
    float width, height, eyeSide, ringSide;
    bool ringByWidth;
  } cases[] = {{40, 90, 90, 40, true}, {90, 40, 90, 40, false}, {60, 60, 60, 60, false}};
  // For the 40 x 90 picture the eye becomes 90 wide and the ring 40 x 1.1 = 44 wide. For 90 x 40
  // and for the square the ring is measured by its height instead, which matters when the ring's
  // art is not square.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // The sprite is stretched so that it shows at the size of the case; its own size divides out
    // of the scale.
    sprite->setScaleX(c.width / own.width);
    sprite->setScaleY(c.height / own.height);
    // No frame runs in this test after the effects are created: their scales and positions are
    // already set by create and can be read directly.
    auto* up = Corvale::EyePicObjUpEffect::create(world, picture);
    ASSERT_NE(up, nullptr);
    engine::Node* eye = up->getChildren()[0];
    EXPECT_FLOAT_EQ(eye->getScale(), c.eyeSide / eye->getContentSize().width);
    EXPECT_EQ(eye->getPosition(), sprite->getPosition());
    auto* down = Corvale::EyePicObjDownEffect::create(world, picture);
    ASSERT_NE(down, nullptr);
    engine::Node* ring = down->getChildren()[0];
    const engine::Size ringSize = ring->getContentSize();
    EXPECT_FLOAT_EQ(ring->getScale(), c.ringSide / (c.ringByWidth ? ringSize.width : ringSize.height) * 1.1f);
    // Ends what the effects have started on the sprite, so that no action of this case works on it
    // in the next one.
    sprite->stopAllActions();
  }
}

TEST_F(DirtBombWorldTest, TheEyeScrollsToItsGoalEvenWithAHintShownAndThenReportsFalse) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(world->eyeSkillItemDown());
  driver.frames(60);
  Corvale::ScrollLayer* board = world->getScrollLayer();
  // A view from which the goal the eye picks lies elsewhere.
  const float widest = world->getWorldSizeWidth() - spDPhoneSize.width;
  float aimed = 0;
  bool away = false;
  // The goal that is picked can depend on the view, so the right end, the left end and the middle
  // are tried until one is found from which the board has to scroll.
  for (float x : {widest, 0.0f, widest / 2}) {
    board->setContentOffset(Point(-x, 0), false);
    PicObject* target = world->_getRightPicObject();
    ASSERT_NE(target, nullptr);
    // Centres the goal and then keeps the board within its ends. With a view 480 wide and a widest
    // scroll of 500, for instance, a goal at x 300 gives -60, one at 100 gives 0 and one at 900
    // gives -500.
    aimed = -std::max(0.0f, std::min(target->getHomePosition().x - spDPhoneSize.width / 2, widest));
    if (aimed != -x) {
      away = true;
      break;
    }
  }
  ASSERT_TRUE(away) << "no view leaves the goal off screen";
  EXPECT_FALSE(world->eyeSkillItemDown()) << "a hint is shown already";
  driver.frames(60);
  EXPECT_FLOAT_EQ(board->getContentOffset().x, aimed) << "the board scrolled to the goal";
}

// The quick buy: with "FastBuy" 1 an empty item's board buys the item and uses it at once.
class QuickBuyTest : public DirtBombWorldTest {
 protected:
  // The item's button, emptied; its board grown and touched.
  void buyThroughTheBoard(Corvale::SingleGameFrame* hud, int type) {
    Corvale::UINormalSkillButton* button = hud->getSkillButton(type);
    ASSERT_NE(button, nullptr);
    // With none of the item left, the click opens the buy board instead of using the item.
    button->onClick();
    Corvale::UIBuyBoardItem* board = button->getBuyBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->isVisible());
    // The board is still growing after the click, so its place on the screen is worked out only
    // after this wait; a point taken earlier could miss it.
    driver.frames(30);
    const engine::Size size = board->getBoard()->getContentSize();
    // Its top, clear of the button under it.
    const Point at = board->getBoard()->convertToWorldSpace(Point(size.width / 2, size.height * 0.9f));
    driver.tap(at);
  }
};

TEST_F(QuickBuyTest, TheEyeAndTheBroomBoughtOnTheBoardActWithTheirEffects) {
  host.addAnalytics();
  // The parameter and the emptied stock are set before the level starts, so that the world and its
  // HUD are built with them.
  host.onlineParams["FastBuy"] = "1";
  Corvale::PlayerRecord& r = record();
  r.eyeNum = 0;
  r.cleanNum = 0;
  r.coins = 500;
  GameWorld* world = playLevel(1, 1, 0);
  ASSERT_NE(world, nullptr);
  auto* hud = dynamic_cast<Corvale::SingleGameFrame*>(world->getGameFrame());
  ASSERT_NE(hud, nullptr);
  // Brings both buttons in line with the emptied record before they are clicked.
  hud->updateEyeSkillItemNumber();
  hud->updateCleanSkillItemNumber();

  buyThroughTheBoard(hud, 0);
  EXPECT_EQ(r.coins, 500u - Corvale::UIBuyBoardItem::priceOf(0));
  auto* up = dynamic_cast<Corvale::EyePicObjUpEffect*>(world->getEyeHint());
  ASSERT_NE(up, nullptr) << "the eye shows its hint";
  driver.frames(90);
  ASSERT_NE(up->getDownEffect(), nullptr);
  bool onGoal = false;
  // The eye's armature stands exactly on its picture's sprite, so equal positions tell which
  // picture was chosen, and that one has to be a goal.
  for (PicObject* picture : world->getPictures())
    if (world->_isRightObject(picture) &&
        picture->getSprite()->getPosition() == up->getChildren()[0]->getPosition())
      onGoal = true;
  EXPECT_TRUE(onGoal) << "over a goal picture";

  world->creatShitEffect(Point(100, 100), nullptr);
  const uint32_t coins = r.coins;
  buyThroughTheBoard(hud, 2);
  EXPECT_EQ(r.coins, coins - Corvale::UIBuyBoardItem::priceOf(2));
  auto* broom = dynamic_cast<Corvale::CleanEffect*>(world->getBroom());
  ASSERT_NE(broom, nullptr) << "the sweep starts";
  // The loop below goes on reading the armature inside the broom, so the broom is kept alive with
  // it.
  engine::RefGuard keep(broom);
  auto* sweeping = static_cast<engine::Armature*>(broom->getChildren()[1]);
  int frame = -1;
  for (int i = 0; i < 300 && !world->getDirtEffects().empty(); ++i) {
    driver.frames(1);
    // Read after every step, so when the loop ends this holds the frame at which the last dirt
    // went. It stays -1 if there was no dirt to begin with.
    frame = sweeping->getAnimation()->getCurrentFrameIndex();
  }
  EXPECT_TRUE(world->getDirtEffects().empty());
  EXPECT_EQ(frame, 71) << "the dirt ends at the broom's frame 71";
}

// The special pictures the seed put on chapter 1's first board, tapped where
// they lie through the scroller's listener.
TEST_F(DirtBombWorldTest, SpecialPicturesTappedOnTheBoardShowTheirEffects) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  Corvale::ScrollLayer* board = world->getScrollLayer();
  auto tap = [world, board](PicObject* picture) {
    // A touch comes in screen coordinates: a picture at x 700 on a board scrolled to -500 is
    // touched at 200. Down and up at the same point make it a tap and not a drag.
    const int x = static_cast<int>(picture->getHomePosition().x + board->getContentOffset().x);
    const int y = static_cast<int>(picture->getHomePosition().y);
    world->onScrollTouchDown(x, y);
    world->onScrollTouchUp(x, y);
  };
  // Holds the types already tried, so a type is tapped once at most. The rounds end early when no
  // unlocked special of a new type is left.
  std::set<int> tapped;
  for (int round = 0; round < 8; ++round) {
    PicObject* special = nullptr;
    for (PicObject* picture : world->getPictures())
      if (picture->getInfo()->type != Corvale::PIC_OBJ_NORMAL &&
          tapped.count(picture->getInfo()->type) == 0 && !world->isObjLocked(picture))
        special = picture;
    if (special == nullptr) break;
    // Copied before the tap, because some specials leave the board with it.
    const int type = special->getInfo()->type;
    SCOPED_TRACE(type);
    tapped.insert(type);
    // Brings the picture to the middle of the view, or as near as the ends of the board allow;
    // otherwise the tap could fall outside the screen.
    board->setContentOffset(
        Point(-std::max(0.0f, std::min(special->getHomePosition().x - spDPhoneSize.width / 2,
                                       world->getWorldSizeWidth() - spDPhoneSize.width)),
              0),
        false);
    // Read just before the tap, since effects from earlier rounds, such as a fading blot, are
    // still counted.
    const int coins = world->getCoinsPicked();
    const int dirt = world->getDirtCount();
    const size_t bombs = world->getBombEffects().size();
    const size_t chests = world->getChestEffects().size();
    const float time = world->getTimeLeft();
    const size_t texts = childrenOf<Corvale::BaseTextEffect>(board).size() +
                         childrenOf<Corvale::BaseTextEffect>(world->getEffectsLayer()).size();
    tap(special);
    const size_t textsNow = childrenOf<Corvale::BaseTextEffect>(board).size() +
                            childrenOf<Corvale::BaseTextEffect>(world->getEffectsLayer()).size();
    switch (type) {
      case Corvale::PIC_OBJ_COIN:
        EXPECT_EQ(world->getCoinsPicked(), coins + 1);
        EXPECT_EQ(textsNow, texts + 1) << "the coin text";
        break;
      case Corvale::PIC_OBJ_TIME:
        EXPECT_GT(world->getTimeLeft(), time);
        EXPECT_EQ(childrenOf<engine::SpriteBatchNode>(world->getEffectsLayer()).size(), 1u)
            << "the clock flies";
        break;
      case Corvale::PIC_OBJ_BEAN:
        EXPECT_EQ(childrenOf<LuckyStar>(world->getEffectsLayer()).size(), 1u);
        break;
      case Corvale::PIC_OBJ_DIRT:
        EXPECT_EQ(world->getDirtCount(), dirt + 1);
        EXPECT_LT(world->getMoveDelaySpeed(), 1.0f) << "the blot slows the scroll";
        break;
      case Corvale::PIC_OBJ_BOMB:
        EXPECT_EQ(world->getBombEffects().size(), bombs + 1);
        EXPECT_TRUE(onBoard(world, special)) << "until its first cycle";
        // The fuse of 70 frames and the first cycle of 100, as in the test of the bomb alone.
        driver.frames(170);
        EXPECT_FALSE(onBoard(world, special));
        break;
      case Corvale::PIC_OBJ_CHEST: EXPECT_EQ(world->getChestEffects().size(), 1u) << "the chest opens"; break;
      default: break;
    }
    // Gives texts, flights and an opened chest time to finish, because the checks of the next
    // round expect exactly one clock, bean or open chest.
    driver.frames(200);
  }
  EXPECT_GE(tapped.size(), 2u) << "the board holds specials";
}

}  // namespace

namespace {

TEST_F(DirtBombWorldTest, AFoundPictureVanishesOnceAndTapsOnItMeanwhileDoNothing) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* goal = nullptr;
  for (PicObject* picture : world->getPictures())
    if (world->_isRightObject(picture) && !world->isObjLocked(picture)) goal = picture;
  ASSERT_NE(goal, nullptr);
  const size_t pictures = world->getPictures().size();
  auto tap = [world, goal] {
    const int x = static_cast<int>(goal->getHomePosition().x + world->getScrollLayer()->getContentOffset().x);
    const int y = static_cast<int>(goal->getHomePosition().y);
    world->onScrollTouchDown(x, y);
    world->onScrollTouchUp(x, y);
  };
  tap();
  ASSERT_EQ(world->getFoundCount(), 1);
  // Read after the first tap, so its bonus is already included and a second one would lift the
  // time above this value.
  const float time = world->getTimeLeft();
  // After 5 frames the picture is still vanishing. Taps on it must count neither as another find
  // nor as a wrong tap.
  driver.frames(5);
  for (int i = 0; i < 3; ++i) tap();
  EXPECT_EQ(world->getFoundCount(), 1);
  EXPECT_EQ(world->getWrongTaps(), 0);
  EXPECT_LE(world->getTimeLeft(), time) << "no second bonus";
  driver.frames(30);
  EXPECT_FALSE(onBoard(world, goal));
  EXPECT_EQ(world->getPictures().size(), pictures) << "one removal, one refill";
  expectNoHiddenLockedPicture(world);
}

}  // namespace

namespace {

// A chapter without an effect colour: the effect is not made, and the picture
// it would have held leaves the board as at the effect's end, with one line.
TEST_F(DirtBombWorldTest, AnEffectWithoutAColourLeavesItsPictureOffTheBoardWithOneLine) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  using Make = void (*)(GameWorld*, PicObject*);
  const struct {
    const char* what;
    // A plain function pointer is enough here, as the functions in the table capture nothing.
    Make make;
  } cases[] = {
      {"dirt", [](GameWorld* w, PicObject* p) { w->addShitEffect(p); }},
      {"bomb", [](GameWorld* w, PicObject* p) { w->addBombEffect(p); }},
      {"chest", [](GameWorld* w, PicObject* p) { w->openBoxEffect(p, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PicObject* picture = freePicture(world);
    ASSERT_NE(picture, nullptr);
    // Level 9 maps to no effect colour. It is set for the one call only and put back at once, so
    // the rest of the test runs in the chapter that the world was built for.
    GameWorld::m_bigLevelID = 9;
    enginetest::LogCapture log(engine::LogLevel::Error);
    c.make(world, picture);
    GameWorld::m_bigLevelID = 1;
    // Counted at Error level right after the call, before any frame has run, so the one line can
    // only come from making the effect.
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.texts());
    EXPECT_TRUE(log.contains(c.what)) << "the line names the effect";
    EXPECT_TRUE(world->getDirtEffects().empty());
    EXPECT_TRUE(world->getBombEffects().empty());
    EXPECT_TRUE(world->getChestEffects().empty());
    EXPECT_FALSE(onBoard(world, picture));
  }
  expectNoHiddenLockedPicture(world);
}

}  // namespace
