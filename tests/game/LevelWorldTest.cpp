/*
 * Runs whole levels on a device without a screen and checks the world from loading to the result:
 * board filling, touches, goals and stages, clock, bosses, rewards and items. Some tests call the
 * world's methods directly, so that no frame passes and exact numbers can be compared; others step
 * frames and send taps to check what happens over time. Fixed seeds and queued draws keep boards
 * repeatable. A world pointer is good only until the next level starts or the level ends, so code
 * that plays to the end fetches it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sprite/Sprite.h"
#include "framework/LocaleManager.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/bosses/BossEffect.h"
#include "game/bosses/IBgEffect.h"
#include "game/data/DataInit.h"
#include "game/data/DivPointInfo.h"
#include "game/data/GameRecord.h"
#include "game/panels/PauseUI.h"
#include "game/panels/ResultLayer.h"
#include "game/play/BoardNeighbourWindow.h"
#include "game/play/GameFrame.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"
#include "ui/ModuleUI.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicInfo;
using Corvale::PicObject;
using engine::Point;

class LevelWorldTest : public gametest::LevelWorldFixture {
 protected:
  // A picture of an open goal that a tap at its centre finds, or null.
  PicObject* findGoalPicture(GameWorld* world) {
    // Locked pictures are skipped because a found one stays on the board for a moment before it
    // leaves. The hit test is asked as well, since a neighbour may lie over the centre and would
    // take the tap.
    for (PicObject* picture : world->getPictures()) {
      if (!world->_isRightObject(picture) || world->isObjLocked(picture)) continue;
      if (world->_getObjFromPos(picture->getHomePosition()) == picture) return picture;
    }
    return nullptr;
  }
  // Drags the board until the board point is on screen; its screen point.
  Point bringOnScreen(GameWorld* world, const Point& board) {
    Corvale::ScrollLayer* scroller = world->getScrollLayer();
    // The number of drags is bounded, so a point that can't be reached ends the loop instead of
    // hanging the test.
    for (int i = 0; i < 40; ++i) {
      // A board point plus the scroll offset is the screen point: board x 1000 at offset -700
      // shows at 300.
      const float x = board.x + scroller->getContentOffset().x;
      if (x > 40 && x < spDPhoneSize.width - 40) break;
      // A point to the right needs the board moved left. A step of -200 drags the finger from x
      // 500 through 400 to 300.
      const float step = x > spDPhoneSize.width / 2 ? -200.0f : 200.0f;
      // Right of the item buttons, which take touches on the bottom band.
      driver.drag({Point(400 - step / 2, 20), Point(400, 20), Point(400 + step / 2, 20)});
      // Gives the scroller time to move before the offset is read again.
      driver.frames(20);
    }
    // Computed anew after the last drag. The board scrolls sideways only, so y is passed through.
    return Point(board.x + scroller->getContentOffset().x, board.y);
  }
  // Taps goal pictures until the result screen is up or n taps are made.
  void findGoals(GameWorld*& world, int n) {
    for (int i = 0; i < n && resultScreen() == nullptr; ++i) {
      // The last goal ends the level and takes the world with it, so the pointer is fetched before
      // each tap and may be null.
      world = GameWorld::getWorld();
      if (world == nullptr) return;
      PicObject* picture = findGoalPicture(world);
      ASSERT_NE(picture, nullptr) << "no goal picture on the board";
      const Point home = picture->getHomePosition();
      driver.tap(bringOnScreen(world, home));
      // 90 frames are 1.5 s, longer than the 0.3 s a found picture stays locked on the board.
      driver.frames(90);
    }
  }
  static Corvale::ResultLayer* resultScreen() { return Corvale::ResultLayer::s_resultLayer; }
  // The placement rules by flag: never mirrored when the kind forbids it, nor
  // a bomb or a chest; a kind that may not rotate is never upside down; only a
  // square box upside down leans beyond 15 degrees, up to 45.
  static void expectAngleAndMirrorRules(const PicObject& picture) {
    const PicInfo& kind = *picture.getInfo();
    const int cell = picture.cellIndex;
    if (kind.noFlip || kind.type == Corvale::PIC_OBJ_BOMB || kind.type == Corvale::PIC_OBJ_CHEST) {
      EXPECT_FALSE(picture.isFlipped()) << "cell " << cell;
    }
    const float angle = picture.getAngle();
    // Splits the angle into the nearest quarter turn and the lean from it: 172 degrees is a base
    // of 180 and a lean of -8.
    const float base = 90.0f * std::round(angle / 90.0f);
    // The added 4 brings negative turns into 0 to 3: -90 degrees gives -1, then 3.
    const int quarter = (static_cast<int>(std::lround(base / 90.0f)) % 4 + 4) % 4;
    const int w = picture.widthCells, h = picture.heightCells;
    // The picture lies on its side exactly when its cell box and its kind are long in different
    // directions, for example a wide kind in a box 2 cells wide and 4 high. A square box never
    // asks for it.
    const bool turned = w != h && ((h < w && !kind.isWidthLarge()) || (w < h && kind.isWidthLarge()));
    EXPECT_EQ(quarter % 2 == 1, turned) << "cell " << cell << " angle " << angle;
    // Only the half turn is forbidden here; such a kind may still be turned sideways to fit its
    // box.
    if (kind.noRotate) {
      EXPECT_NE(quarter, 2) << "cell " << cell << " angle " << angle;
    }
    EXPECT_LE(std::fabs(angle - base), w == h && quarter == 2 ? 45.0f : 15.0f) << "cell " << cell;
  }
};

TEST_F(LevelWorldTest, TheLevelGoesFromLoadingToPlayOnlyAfterATouch) {
  GameWorld* world = startLevel(1, 1);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_NONE);
  driver.backKey();
  EXPECT_TRUE(Corvale::ModuleUI::getWaitingStack().empty()) << "no pause before the board";
  // 118 frames fall just short of the two seconds of loading, and the 4 after them bring the sum
  // to the fixture's 122.
  driver.frames(118);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_NONE);
  driver.frames(4);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_LOADING);
  EXPECT_GT(world->getPictureCount(), 50u);
  // Another second without a touch must change nothing, so the change to play can't be a matter of
  // time.
  driver.frames(60);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_LOADING) << "waits for the player";
  EXPECT_FALSE(world->isBackKeyOn());
  // Sends the touch and then steps until the world has left the loading stage.
  touchLoadingLayer();
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
  EXPECT_EQ(world->getLoadingLayer(), nullptr);
  EXPECT_TRUE(world->isBackKeyOn());
}

TEST_F(LevelWorldTest, ThePausePanelPausesAndItsCloseResumes) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  driver.backKey();
  ASSERT_EQ(Corvale::ModuleUI::getWaitingStack().size(), 1u);
  EXPECT_NE(dynamic_cast<Corvale::PauseUI*>(Corvale::ModuleUI::getCurrentUI()), nullptr);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PAUSED);
  const float paused = world->getTimeLeft();
  driver.frames(60);
  EXPECT_FLOAT_EQ(world->getTimeLeft(), paused) << "the clock stands while paused";
  // Back while paused closes the panel (its own handler) and opens no second one.
  driver.backKey();
  // Lets the closed panel leave the stack before it is examined.
  driver.frames(2);
  EXPECT_TRUE(Corvale::ModuleUI::getWaitingStack().empty());
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
  driver.frames(30);
  EXPECT_LT(world->getTimeLeft(), paused);
}

TEST_F(LevelWorldTest, EverySPPauseCountthPauseAsksForAnAd) {
  struct Case {
    int pauseCount;
    const char* showAtPause;
    const char* pauseLevel;
    std::vector<int> adPauses;  // the openings, of five, after which an ad was asked for
  } cases[] = {
      {2, "1", "1", {2, 4}}, {1, "1", "1", {1, 2, 3, 4, 5}},
      {3, "1", "1", {3}},    {1, "0", "1", {}},  // the switch off
      {1, "1", "99", {}},                        // below the level
  };
  host.addAnalytics();
  host.addMethod(testsupport::FakeHost::kGameHelper, "showAds", "(I)Z", true);
  // This setting is global and outlives the fixture, so its value is kept here and put back at the
  // end.
  const int pauseCount = Corvale::SPPauseCount;
  for (const Case& c : cases) {
    Corvale::SPPauseCount = c.pauseCount;
    host.onlineParams["SPShowAtPauseUI"] = c.showAtPause;
    host.onlineParams["SPPauseLevel"] = c.pauseLevel;
    // Each case plays a level of its own, started after the switches have been set.
    GameWorld* world = playLevel(1, 1);
    ASSERT_NE(world, nullptr);
    std::vector<int> shown;
    for (int i = 1; i <= 5; ++i) {
      // The host keeps the calls of all earlier pauses and cases, so only growth since this point
      // shows that this opening asked for an ad.
      const size_t before = host.callLines("showAds").size();
      enginetest::LogCapture log;
      driver.backKey();
      ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_PAUSED);
      if (host.callLines("showAds").size() > before) {
        shown.push_back(i);
        EXPECT_TRUE(log.contains("showFullScreenAds"));
        EXPECT_EQ(host.callLines("showAds").back(), "showAds(0)");
      }
      // The second press closes the panel again, so the next round opens it anew.
      driver.backKey();
      driver.frames(2);
      ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
    }
    EXPECT_EQ(shown, c.adPauses) << c.pauseCount << " " << c.showAtPause << " " << c.pauseLevel;
  }
  Corvale::SPPauseCount = pauseCount;
}

TEST_F(LevelWorldTest, AFinishedLevelNeverResumesNorPauses) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // Ends the level directly. The world is still there in the finished stage, so the late calls
  // below have something to act on.
  world->preGameFinish(false);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_FINISHED);
  world->resumeGame();
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_FINISHED);
  world->keyBackClicked();
  EXPECT_TRUE(Corvale::ModuleUI::getWaitingStack().empty());
  // The first outcome stands: the level was lost, and a later win must not turn it round.
  world->preGameFinish(true);
  EXPECT_FALSE(world->getEndWin()) << "a second end changes nothing";
}

TEST_F(LevelWorldTest, WorldWidthsFollowTheChapter) {
  // Factors of the base width by chapter: chapter 1 is 3360 points wide, chapter 3 is 3528 and
  // chapter 8 is 4200.
  const float widths[8] = {1.0f, 1.05f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.25f};
  for (int chapter = 1; chapter <= 8; ++chapter) {
    SCOPED_TRACE(chapter);
    GameWorld* world = startLevel(chapter, 1);
    ASSERT_NE(world, nullptr);
    EXPECT_FLOAT_EQ(world->getWorldSizeWidth(), 3360 * widths[chapter - 1]);
    EXPECT_EQ(GameWorld::getBigLevel(), chapter);
  }
  GameWorld* side = startLevel(301, 1);
  ASSERT_NE(side, nullptr);
  EXPECT_FLOAT_EQ(side->getWorldSizeWidth(), 3360 * 1.05f) << "as wide as its main chapter";
  EXPECT_EQ(GameWorld::getBigLevel(), 3) << "the side map's theme";
  record().chapterProgress.assign(1, 1);
  GameWorld* endless = startLevel(1, 1, -1, 6);
  ASSERT_NE(endless, nullptr);
  // The endless board is 3360 * 1.05 wide, although its theme here is chapter 1, whose own board
  // is 3360.
  EXPECT_FLOAT_EQ(endless->getWorldSizeWidth(), 3528);
  EXPECT_EQ(endless->getLevelType(), 6);
  EXPECT_EQ(GameWorld::getBigLevel(), 1) << "one unlocked chapter";
  // The first numbers below and above the valid range: no world is made and the reason is logged.
  for (int chapter : {0, 9}) {
    enginetest::LogCapture log;
    EXPECT_EQ(startLevel(chapter, 1), nullptr) << chapter;
    EXPECT_TRUE(log.contains("outside 1 to 8")) << chapter;
  }
}

TEST_F(LevelWorldTest, TheLevelTimeFollowsTypeReviveAndBuffs) {
  struct Case {
    int type;
    bool revived;
    int buff;
    float seconds;
  };
  Corvale::PlayerRecord& r = record();
  // The extra times have fractions on purpose. The expected 20 and 73 are whole seconds, so the
  // fractions of 5.7 and 3.5 must be cut off before they reach the clock.
  r.reviveAddTime = 15;
  r.coinLevelExtraTime = 5.7f;
  r.endlessExtraTime = 3.5f;
  // On type 0 each addition can be read from the plain 60 s: the revive gives 15, buff 4 gives 5
  // and buff 5 gives 10.
  const Case cases[] = {{0, false, -1, 60}, {2, false, -1, 60}, {5, false, -1, 60}, {0, true, -1, 75},
                        {0, false, 4, 65},  {0, false, 5, 70},  {1, false, 4, 20},  {6, false, 5, 73},
                        {7, false, 5, 90},  {8, true, -1, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " buff " << c.buff);
    // Rebuilt for each case, so the buff of the case before can't add its seconds.
    Corvale::BuffManager::destroy();
    Corvale::BuffManager::init();
    if (c.buff >= 0) Corvale::BuffManager::getSingleton().addBuff(c.buff);
    r.revived = c.revived;
    // Endless play is reached through mode 6, with the type override off; the other types are
    // forced through the override.
    GameWorld* world = startLevel(1, 1, c.type == 6 ? -1 : c.type, c.type == 6 ? 6 : 0);
    ASSERT_NE(world, nullptr);
    world->initGameTime();
    EXPECT_FLOAT_EQ(world->getTimeLeft(), c.seconds);
  }
  r.revived = false;
  GameWorld* world = startLevel(1, 1);
  world->initGameTime();
  world->getGiftFromLoadingLayer();
  EXPECT_FLOAT_EQ(world->getTimeLeft(), 71) << "the gift adds 11 s";
}

TEST_F(LevelWorldTest, TheMusicFollowsTypeAndChapter) {
  struct Case {
    int map, type;
    std::vector<int> draws;
    std::string music;
  };
  const Case cases[] = {{1, 0, {1}, "sounds/bgm/magic-love-ocean-part1.mp3"},
                        {3, 0, {2}, "sounds/bgm/city-space-icea-part2.mp3"},
                        {4, 5, {1}, "sounds/bgm/egypt-forest-west-part1.mp3"},
                        {2, 2, {}, "sounds/bgm/boss-battle.mp3"},
                        {5, 1, {}, "sounds/bgm/levelcoin.mp3"},
                        {6, 3, {}, ""},
                        {7, 4, {}, ""}};
  for (const Case& c : cases) {
    GameWorld* world = startLevel(c.map, 1, c.type);
    ASSERT_NE(world, nullptr);
    // Queued only after the level has started, so the scene's own draws can't use them up. The
    // drawn 1 or 2 picks the part of the tune; the boss and coin levels have one tune and need no
    // draw.
    queueRandomInts(c.draws);
    EXPECT_EQ(world->levelMusic(), c.music) << c.map << " " << c.type;
    clearQueuedRandomDraws();
  }
}

// --- board filling

TEST_F(LevelWorldTest, TheBoardIsCoveredWithoutOverlapsAndItsTagsCounted) {
  for (int chapter = 1; chapter <= 8; ++chapter) {
    for (uint32_t seed : {1u, 7u}) {
      SCOPED_TRACE(testing::Message() << "chapter " << chapter << " seed " << seed);
      // The fixed seed takes effect when setRandomSeedByTime is called, so both lines are needed
      // for a repeatable board.
      setRandomFixedSeed(seed);
      setRandomSeedByTime();
      GameWorld* world = startLevel(chapter, 4, 0);
      ASSERT_NE(world, nullptr);
      // The board is built but not touched, so no picture has been taken from it yet.
      driver.frames(kLoadingFrames);
      ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_LOADING);
      const int gw = world->getGridWidth(), gh = world->getGridHeight();
      // Counts coverage from the pictures themselves, independently of the world's grid. A count
      // above 1 is an overlap, and the grid must name the same picture at each of these cells.
      std::vector<int> covered(gw * gh, 0);
      std::map<std::string, int> tags;
      for (PicObject* picture : world->getPictures()) {
        const int row = picture->cellIndex / gw, column = picture->cellIndex % gw;
        ASSERT_LE(column + picture->widthCells, gw);
        ASSERT_LE(row + picture->heightCells, gh);
        for (int rr = row; rr < row + picture->heightCells; ++rr)
          for (int cc = column; cc < column + picture->widthCells; ++cc) {
            ++covered[rr * gw + cc];
            EXPECT_EQ(world->getCellGrid()[rr * gw + cc], picture);
          }
        for (const std::string& tag : picture->getInfo()->tags) ++tags[tag];
        for (const std::string& tag : picture->getInfo()->extraTags) ++tags[tag];
        expectAngleAndMirrorRules(*picture);
      }
      int empty = 0;
      for (int n : covered) {
        EXPECT_LE(n, 1);
        if (n == 0) ++empty;
      }
      EXPECT_LT(empty, gw * gh / 6) << "cells that fit no box stay empty; the rest is covered";
      // Summed from the ordinary and the extra tags of each picture, this must equal the world's
      // own running counts.
      EXPECT_EQ(tags, world->getTagCounts());
      // The distance rule is checked only on boards whose fill-bound count is zero.
      if (world->getFillBoundCount() == 0) {
        // A later picture's cell never lies within the window of an earlier one of its kind.
        const std::vector<PicObject*> pictures = world->getPictures();
        for (std::size_t a = 0; a < pictures.size(); ++a)
          for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            if (pictures[a]->getInfo() != pictures[b]->getInfo()) continue;
            const int col = pictures[b]->cellIndex % gw, row = pictures[b]->cellIndex / gw;
            const int ac = pictures[a]->cellIndex % gw, ar = pictures[a]->cellIndex / gw;
            // With the later picture at column 50, an earlier one of the same kind may start at 70
            // or beyond, or must end before 30, which for 3 cells means a start at 27 or less.
            // Being apart in either direction, column or row, is enough.
            const bool apart = ac + pictures[a]->widthCells - 1 < col - 20 || ac >= col + 20 ||
                               ar + pictures[a]->heightCells - 1 < row - 20 || ar >= row + 20;
            EXPECT_TRUE(apart) << "kind repeated near cell " << pictures[b]->cellIndex;
          }
      }
    }
  }
}

// The fill asks a sliding window which kinds lie near each empty cell; it must answer as a scan of the whole
// window would, on a board with gaps, across long jumps, and as pictures are put back cell by cell.
TEST_F(LevelWorldTest, TheNeighbourWindowAnswersAsAScanOfTheWindow) {
  GameWorld* world = startLevel(3, 4, 0);
  ASSERT_NE(world, nullptr);
  driver.frames(kLoadingFrames);
  const int gw = world->getGridWidth(), gh = world->getGridHeight();
  // 20 is the distance the board test above checks; 3 makes the edges of the window pass over
  // pictures far more often.
  for (int radius : {20, 3}) {
    SCOPED_TRACE(testing::Message() << "radius " << radius);
    // A copy, so the holes made below don't touch the world's own grid.
    std::vector<PicObject*> cells = world->getCellGrid();
    const std::vector<PicObject*> pictures = world->getPictures();
    std::set<PicObject*> present(pictures.begin(), pictures.end());
    std::vector<PicObject*> removed;
    for (PicObject* picture : pictures)
      if (getRandomBoolean(40)) {
        removed.push_back(picture);
        present.erase(picture);
        for (PicObject*& cell : cells)
          if (cell == picture) cell = nullptr;
      }
    std::set<const PicInfo*> kinds;
    for (PicObject* picture : pictures) kinds.insert(picture->getInfo());
    // The window is built over the grid with its holes and told of each picture put back through
    // added().
    Corvale::BoardNeighbourWindow window(cells, gw, gh, radius);
    int checked = 0;
    // Goes forward cell by cell, now and then jumping 2 * radius + 3 cells, which is more than the
    // window's width: 43 cells for radius 20. After such a jump nothing in the row can be carried
    // over from the last position.
    for (int cell = 0; cell < gw * gh; cell += getRandomBoolean(10) ? 2 * radius + 3 : 1) {
      if (cells[cell] != nullptr) continue;
      window.moveTo(cell);
      const int column = cell % gw, row = cell / gw;
      // The reference answer, found by testing every present picture without the window.
      std::set<const PicInfo*> near;
      for (PicObject* p : present) {
        // A picture is near when its box meets the columns from column - radius to column + radius
        // - 1, and the rows likewise. For column 50 and radius 20 these are 30 to 69.
        const int pc = p->cellIndex % gw, pr = p->cellIndex / gw;
        if (pc < column + radius && pc + p->widthCells > column - radius && pr < row + radius &&
            pr + p->heightCells > row - radius)
          near.insert(p->getInfo());
      }
      for (const PicInfo* kind : kinds)
        ASSERT_EQ(window.contains(kind), near.count(kind) == 1) << "cell " << cell;
      ++checked;
      // Put back a removed picture that starts here, as the fill places one.
      for (PicObject* p : removed)
        if (p->cellIndex == cell && present.count(p) == 0) {
          // The cells are filled before the window hears of the picture, so grid and window agree
          // at the next question. The box can't collide, since its cells were emptied when the
          // picture was taken out.
          for (int r = row; r < row + p->heightCells; ++r)
            for (int c = column; c < column + p->widthCells; ++c) cells[r * gw + c] = p;
          present.insert(p);
          window.added(p);
        }
    }
    // Guards against a pass that compared next to nothing because too few cells were empty.
    EXPECT_GT(checked, 20);
  }
}

TEST_F(LevelWorldTest, APictureBoxIsPlacedInsideTheGridOnly) {
  GameWorld* world = startLevel(1, 1);
  ASSERT_NE(world, nullptr);
  driver.frames(kLoadingFrames);
  // An empty grid again, to place by hand.
  world->randomPlaceMissionAll(0, 0);
  PicInfo* kind = Corvale::PicInfoManager::getSingleton().getPicInfo(10);
  ASSERT_NE(kind, nullptr);
  const int gw = world->getGridWidth(), gh = world->getGridHeight();
  // Queued draws take the chance out of the placement, so its position can be checked to within a
  // point.
  queueRandomFloats({0, 0, 1.0f});
  // Cell 2 * gw + 3 is column 3 of row 2. The centre of 3 by 2 cells is then x = (3 + 1.5) * 20 =
  // 90 and y = 40 + (2 + 1) * 20 = 100, the values expected below.
  ASSERT_TRUE(world->tryPutBox(2 * gw + 3, 3, 2, kind, nullptr));
  PicObject* placed = world->getPicObjFromPos(3, 2);
  ASSERT_NE(placed, nullptr);
  const float rowBase = (spDPhoneSize.height - world->getWorldSizeHeight()) / 2;
  EXPECT_NEAR(placed->getHomePosition().x, 90, 1);
  EXPECT_NEAR(placed->getHomePosition().y, 100, 1);
  EXPECT_FLOAT_EQ(rowBase, 40);
  EXPECT_TRUE(world->tryPutBox(gw - 1, 1, 1, kind, nullptr)) << "a one-cell box fits the last column";
  EXPECT_FALSE(world->tryPutBox((gh - 1) * gw + 10, 1, 2, kind, nullptr)) << "past the last row";
  // Column 4 of row 2 lies under the box just placed, which covers columns 3 to 5.
  EXPECT_FALSE(world->tryPutBox(2 * gw + 4, 1, 1, kind, nullptr)) << "a covered cell";
  enginetest::LogCapture log;
  // Two cells starting in the last column would run over the edge. Below it, an id the table
  // doesn't know is refused as well, while a valid id in a free cell is taken.
  EXPECT_FALSE(world->putBox(gw - 1, engine::Size(2, 1), Point(), engine::Size(20, 20), 0, false, 10));
  EXPECT_FALSE(world->putBox(5, engine::Size(1, 1), Point(), engine::Size(20, 20), 0, false, 99999));
  EXPECT_TRUE(log.contains("outside the grid"));
  EXPECT_TRUE(world->putBox(5, engine::Size(1, 1), Point(110, 50), engine::Size(20, 20), 0, false, 10));
}

TEST_F(LevelWorldTest, ACoinLevelHoldsTreasuresAndLeavesGaps) {
  GameWorld* world = playLevel(1, 1, 1);
  ASSERT_NE(world, nullptr);
  for (PicObject* picture : world->getPictures())
    EXPECT_NE(picture->getInfo()->type, Corvale::PIC_OBJ_NORMAL);
  const std::size_t before = world->getPictureCount();
  PicObject* picture = world->getPictures().front();
  // The cell is noted before the removal, after which the picture must not be read any more.
  const int cell = picture->cellIndex;
  world->removeObj(picture);
  EXPECT_EQ(world->getPictureCount(), before - 1);
  EXPECT_EQ(world->getCellGrid()[cell], nullptr) << "no refill in a coin level";
}

// --- touch

TEST_F(LevelWorldTest, TheHitTestMatchesTheScanAndTheTurnedBox) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    setRandomFixedSeed(seed);
    setRandomSeedByTime();
    GameWorld* world = playLevel(1, 1);
    ASSERT_NE(world, nullptr);
    for (int i = 0; i < 10000; ++i) {
      // The y range starts at 30, below the first row at 40, so points off the board are compared
      // too.
      const Point p(getRandomFloat(0, world->getWorldSizeWidth()), getRandomFloat(30, 290));
      // The scan serves as the reference: the quick lookup must name the same picture, or none, at
      // each of the 10000 points.
      ASSERT_EQ(world->_getObjFromPos(p), world->_getObjFromPosByScan(p)) << p.x << "," << p.y;
    }
  }
  // A long kind turned upright: its box's width runs along y.
  PicInfo* kind = nullptr;
  for (PicInfo* k : Corvale::PicInfoManager::getSingleton().getPicInfoArray())
    if (k->type == Corvale::PIC_OBJ_NORMAL && k->width >= 1.8f * k->height) kind = k;
  ASSERT_NE(kind, nullptr);
  PicObject turned(nullptr, kind, Point(100, 100), engine::Size(40, 20), 90, false);
  turned.initPicObject();
  // The display size is that of the unturned box, so width is still the long side although it runs
  // upward on the board.
  const engine::Size shown = turned.getDisplaySize();
  ASSERT_GT(shown.width, 1.5f * shown.height);
  // 0.45 of the width is just inside the half width along y. Across, the same distance is at least
  // 0.45 * 1.5 = 0.675 of the height and so lies beyond the half height.
  EXPECT_TRUE(turned.isPosIn(Point(100, 100 + shown.width * 0.45f)));
  EXPECT_FALSE(turned.isPosIn(Point(100 + shown.width * 0.45f, 100)));
}

TEST_F(LevelWorldTest, ADragCancelsTheTapAndShowsTheMarker) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* picture = world->getPictures().front();
  // Pictures keep board coordinates; adding the scroll offset gives the screen point that touches
  // use.
  const Point at = picture->getHomePosition() + world->getScrollLayer()->getContentOffset();
  const int wrongBefore = world->getWrongTaps();
  const float timeBefore = world->getTimeLeft();
  driver.drag({at, at + Point(30, 0), at + Point(60, 0)});
  EXPECT_EQ(world->getWrongTaps(), wrongBefore);
  EXPECT_TRUE(world->isMarkerPulsing());
  EXPECT_EQ(world->getTouchedPicture(), nullptr);
  driver.frames(60);
  EXPECT_FALSE(world->isMarkerPulsing()) << "two pulses of 0.4 s";
  // Only the time that passed may be missing: a wrong tap would have cost 7 s more.
  EXPECT_NEAR(world->getTimeLeft(), timeBefore - 1.05f, 0.1f) << "no penalty";

  world->lockPicObj(picture);
  // Computed again because the drag has moved the board.
  const Point again = picture->getHomePosition() + world->getScrollLayer()->getContentOffset();
  driver.tap(again);
  EXPECT_FALSE(world->isMarkerPulsing()) << "a locked picture gives nothing";
  world->unlockPicObj(picture);
}

TEST_F(LevelWorldTest, TheThreeOutcomesOfATap) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  Corvale::PlayerRecord& r = record();
  // Wrong: a picture of no open goal.
  PicObject* wrong = nullptr;
  // Looks for a normal picture that no open goal wants and that is on top at its own centre, so
  // the tap is sure to hit it.
  for (PicObject* p : world->getPictures())
    if (p->isNormal() && !world->_isRightObject(p) && world->_getObjFromPos(p->getHomePosition()) == p) {
      wrong = p;
      break;
    }
  ASSERT_NE(wrong, nullptr);
  const float before = world->getTimeLeft();
  // The handlers are called directly and no frame is stepped, so the clock differs by the penalty
  // alone and can be compared exactly.
  world->onScrollTouchDown(
      static_cast<int>(wrong->getHomePosition().x + world->getScrollLayer()->getContentOffset().x),
      static_cast<int>(wrong->getHomePosition().y));
  world->onScrollTouchUp(
      static_cast<int>(wrong->getHomePosition().x + world->getScrollLayer()->getContentOffset().x),
      static_cast<int>(wrong->getHomePosition().y));
  EXPECT_FLOAT_EQ(world->getTimeLeft(), before - 7);
  EXPECT_EQ(world->getWrongTaps(), 1);

  // Found: the goal picture leaves 0.3 s later and pays its time and coins.
  PicObject* goal = findGoalPicture(world);
  ASSERT_NE(goal, nullptr);
  const int found = world->getFoundCount();
  const uint32_t coins = r.coins;
  const int foundPics = r.foundPicCount;
  const float t = world->getTimeLeft();
  world->onScrollTouchDown(
      static_cast<int>(goal->getHomePosition().x + world->getScrollLayer()->getContentOffset().x),
      static_cast<int>(goal->getHomePosition().y));
  world->onScrollTouchUp(
      static_cast<int>(goal->getHomePosition().x + world->getScrollLayer()->getContentOffset().x),
      static_cast<int>(goal->getHomePosition().y));
  // Count, coins and time are booked at the release of the touch. The picture itself is only
  // locked, so a second tap can't book it again before it leaves.
  EXPECT_EQ(world->getFoundCount(), found + 1);
  EXPECT_EQ(world->getPicOk(), 1);
  EXPECT_EQ(r.foundPicCount, foundPics + 1);
  EXPECT_EQ(r.coins, coins + static_cast<uint32_t>(r.picAddCoin));
  EXPECT_FLOAT_EQ(world->getTimeLeft(), t + r.picAddTime);
  EXPECT_TRUE(world->isObjLocked(goal));
  // 25 frames are about 0.42 s, past the 0.3 s delay.
  driver.frames(25);
  const std::vector<PicObject*> now = world->getPictures();
  // Only compares addresses; the removed picture isn't read.
  EXPECT_EQ(std::count(now.begin(), now.end(), goal), 0) << "gone after 0.3 s";
}

TEST_F(LevelWorldTest, SpecialPicturesPayAndCount) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  Corvale::PlayerRecord& r = record();
  Corvale::PicInfoManager& table = Corvale::PicInfoManager::getSingleton();
  // Pictures off the board: the world's removal leaves them alone.
  const uint32_t coins = r.coins;
  // A picture made by hand with the world as its owner, so its tap pays into the world and the
  // record without standing in any cell.
  PicObject coin(world, table.getSpecialGoalPic(Corvale::PIC_OBJ_COIN), Point(10, 10), engine::Size(20, 20),
                 0, false);
  coin.onTouchUpSpecial();
  EXPECT_EQ(r.coins, coins + 5);
  EXPECT_EQ(world->getCoinsPicked(), 1);
  const float t = world->getTimeLeft();
  PicObject clock(world, table.getSpecialGoalPic(Corvale::PIC_OBJ_TIME), Point(10, 10), engine::Size(20, 20),
                  0, false);
  clock.onTouchUpSpecial();
  EXPECT_FLOAT_EQ(world->getTimeLeft(), t + 20);
  enginetest::LogCapture log;
  PicObject dirt(world, table.getSpecialGoalPic(Corvale::PIC_OBJ_DIRT), Point(10, 10), engine::Size(20, 20),
                 0, false);
  // The limit is passed, not reached: 25 taps give nothing and the 26th gives the achievement. The
  // count then stands at 26, the dirt taps alone.
  for (int i = 0; i < 25; ++i) dirt.onTouchUpSpecial();
  EXPECT_FALSE(log.contains("grp.clickShit25s"));
  dirt.onTouchUpSpecial();
  EXPECT_TRUE(log.contains("grp.clickShit25s"));
  EXPECT_EQ(r.specialClickCount, 26);
}

TEST_F(LevelWorldTest, ACancelledOrRemovedHeldPictureIsNeverActedOn) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* goal = findGoalPicture(world);
  ASSERT_NE(goal, nullptr);
  const int x = static_cast<int>(goal->getHomePosition().x + world->getScrollLayer()->getContentOffset().x);
  const int y = static_cast<int>(goal->getHomePosition().y);
  world->onScrollTouchDown(x, y);
  EXPECT_EQ(world->getTouchedPicture(), goal);
  // A cancel lets go of the held picture, so the release that follows at the same place has
  // nothing to pick.
  world->onScrollTouchCancel(x, y);
  EXPECT_EQ(world->getTouchedPicture(), nullptr);
  world->onScrollTouchUp(x, y);
  EXPECT_EQ(world->getFoundCount(), 0) << "no pick after a cancel";

  world->onScrollTouchDown(x, y);
  // The picture leaves while it is held. The world must drop its pointer at the same moment, or
  // the release would act on a picture that is gone; it also must not count as a wrong tap.
  world->removeObj(goal);
  EXPECT_EQ(world->getTouchedPicture(), nullptr);
  world->onScrollTouchUp(x, y);
  EXPECT_EQ(world->getFoundCount(), 0);
  EXPECT_EQ(world->getWrongTaps(), 0);
}

// The scroller's own touch path: a second finger neither takes the held
// picture nor picks it at its own release.
TEST_F(LevelWorldTest, ASecondFingerNeverPicksTheFirstFingersPicture) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  PicObject* goal = findGoalPicture(world);
  ASSERT_NE(goal, nullptr);
  const Point at = bringOnScreen(world, goal->getHomePosition());
  driver.touchBegan(0, at);
  driver.frames(1);
  EXPECT_EQ(world->getTouchedPicture(), goal);
  // Goes 150 points toward the side with more room, so the second finger lands on the screen and
  // well away from the first.
  const Point elsewhere(at.x < 284 ? at.x + 150 : at.x - 150, at.y);
  driver.touchBegan(1, elsewhere);
  driver.frames(1);
  // The second finger is lifted exactly over the held picture, the place where mixing up the two
  // fingers would pick it.
  driver.touchEnded(1, at);
  driver.frames(1);
  EXPECT_EQ(world->getFoundCount(), 0) << "the second finger's release";
  driver.touchCancelled(0, at);
  driver.frames(30);
  EXPECT_EQ(world->getFoundCount(), 0);
  EXPECT_EQ(world->getTouchedPicture(), nullptr);
}

TEST_F(LevelWorldTest, ADragStepIsHalvedPastEitherEdge) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // The board is wider than the screen, so this is a negative number, and the valid offsets run
  // from it up to 0.
  const float right = spDPhoneSize.width - world->getWorldSizeWidth();  // the last in-bounds offset
  struct Case {
    float offset, dx, moved;
  };
  // On the edges a step counts in full. At offset 20 a step of -10 moves only -5 while +10 stays
  // whole; 20 points past the other edge the halved direction is the opposite one.
  for (const Case& c : {Case{0, 10, 10}, Case{0, -10, -10}, Case{20, 10, 10}, Case{20, -10, -5},
                        Case{right, 10, 10}, Case{right, -10, -10}, Case{right - 20, -10, -10},
                        Case{right - 20, 10, 5}, Case{-300, 10, 10}, Case{-300, -10, -10}}) {
    world->getScrollLayer()->setPosition(c.offset, 0);
    EXPECT_FLOAT_EQ(world->getMoveDx(c.dx), c.moved) << c.offset << " " << c.dx;
  }
}

// A tap's ripple: strength 10 / a × d inside the inner radius a, falling
// linearly to 0 at the outer radius b, none beyond; the shake starts d / 100 s
// later (a ripple at 100 points a second).
TEST_F(LevelWorldTest, TheRippleFadesWithDistanceAndTravelsAt100PointsASecond) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_FALSE(world->getPictures().empty());
  PicObject* picture = world->getPictures().front();
  const float a = world->getCellSize() * 0.5f;
  const float b = worldSize.width * 0.25f;
  struct Case {
    float d, strength;  // strength 0: no shake
  };
  // Half way inside, 10 / a * a / 2 = 5; at a the full 10; midway between a and b half of it
  // again. At b the strength has reached 0, so neither that case nor the one beyond may start a
  // shake.
  for (const Case& c : {Case{a / 2, 5}, Case{a, 10}, Case{(a + b) / 2, 5}, Case{b, 0}, Case{b + 1, 0}}) {
    // Runs out any shake still left from the last case, in a bounded number of steps, so the
    // sprite is at rest when its position is taken.
    for (int i = 0; i < 10000 && picture->isShaking(); ++i) world->updateAllShakes(0.05f);
    ASSERT_FALSE(picture->isShaking());
    const Point home = picture->getSprite()->getPosition();
    // The tap lies d points to the left of the picture, so being pushed away from it means a
    // larger x.
    world->touchShakeEffect(home - Point(c.d, 0));
    EXPECT_EQ(picture->isShaking(), c.strength > 0) << c.d;
    if (!picture->isShaking()) continue;
    // The shake limit is the strength times 0.2, so dividing gives the strength back.
    EXPECT_NEAR(picture->getShakeLimit() / 0.2f, c.strength, 1e-3f) << c.d;
    // Stops 5 ms before the ripple arrives. The next step of 10 ms crosses that moment but only
    // uses up the wait, and the one after it is the first to move the sprite.
    picture->updateShake(c.d / 100 - 0.005f);
    picture->updateShake(0.01f);
    EXPECT_EQ(picture->getSprite()->getPosition(), home) << "still waiting for the ripple " << c.d;
    picture->updateShake(0.01f);
    EXPECT_GT(picture->getSprite()->getPosition().x, home.x) << "pushed away from the tap " << c.d;
  }
}

// --- goals and stages

TEST_F(LevelWorldTest, GoalCountsAndStageNumbers) {
  GameWorld* world = startLevel(1, 1);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->_getStartObjectives(2), 1);
  EXPECT_EQ(world->_getStartObjectives(7), 3);
  // From 3 to 6 the count is drawn, so it is tried repeatedly against its range of 1 to max / 2.
  for (int max = 3; max <= 6; ++max)
    for (int i = 0; i < 20; ++i) {
      const int n = world->_getStartObjectives(max);
      EXPECT_GE(n, 1);
      EXPECT_LE(n, max / 2);
    }
  EXPECT_EQ(GameWorld::computeLevelStage(1, 0), 2);
  EXPECT_EQ(GameWorld::computeLevelStage(2, 5), 4);
  EXPECT_EQ(GameWorld::computeLevelStage(8, 48), 20);
  enginetest::LogCapture log;
  // Both arguments are pulled back into range, 12 to chapter 8 and -4 to level 0, and the change
  // is logged.
  EXPECT_EQ(GameWorld::computeLevelStage(12, -4), GameWorld::computeLevelStage(8, 0));
  EXPECT_TRUE(log.contains("clamped"));
  EXPECT_EQ(world->getStageObjNum(1), 1) << "never more than the board holds";
  EXPECT_EQ(world->getStageObjNum(50), 1) << "chapter 1 under the default Obj parameters";
}

TEST_F(LevelWorldTest, EndlessGoalCountsGrowWithTheFoundCount) {
  GameWorld* world = startLevel(1, 1, -1, 6);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->computeMaxStage(), 65535);
  // With nothing found yet the count is drawn from 1 to 2, whatever the 100 would allow.
  for (int i = 0; i < 200; ++i) {
    const int n = world->getStageObjNum(100);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 2);
  }
  struct Found {
    int count, low, high;
  };
  for (const Found& f : {Found{37, 9, 12}, Found{80, 9, 15}}) {
    while (world->getFoundCount() < f.count) world->onFindObj(nullptr);
    // 300 draws gather the values that occur, so the smallest and the largest can be compared with
    // the exact ends of the range.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(world->getStageObjNum(100));
    EXPECT_EQ(*seen.begin(), f.low);
    EXPECT_EQ(*seen.rbegin(), f.high);
  }
}

TEST_F(LevelWorldTest, MaxStagesByTypeSideMapAndRevive) {
  struct Case {
    int map, node, type;
    bool revivedCut;
    int stages;
  };
  Corvale::PlayerRecord& r = record();
  // Two pairs show the cut after a revive: 4:12 falls from 8 stages to 5, and 1:1, which has 2
  // without it, falls to 1.
  const Case cases[] = {{1, 1, 1, false, 1},  {1, 1, 7, false, 30}, {1, 1, 8, false, 30},
                        {4, 12, 0, false, 8}, {4, 12, 0, true, 5},  {1, 1, 0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << ":" << c.node << " type " << c.type);
    r.revived = c.revivedCut;
    r.reviveStageCut = c.revivedCut;
    GameWorld* world = startLevel(c.map, c.node, c.type);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->computeMaxStage(), c.stages);
  }
  r.revived = r.reviveStageCut = false;
  // 14 plays of the side map are recorded, yet the expected value below adds only 10, so the share
  // of the plays is capped there.
  r.divTimes[201] = 14;
  GameWorld* side = startLevel(201, 2);
  ASSERT_NE(side, nullptr);
  const Corvale::DivPointInfo* point = Corvale::DivPointInfo::getByIndex(201);
  EXPECT_EQ(side->computeMaxStage(),
            GameWorld::computeLevelStage(2, (point ? point->stageLevel : 0) + 2 + 10));
}

TEST_F(LevelWorldTest, StagesOpenGoalsAndPayTheirBonus) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->getMaxStage(), 2);
  ASSERT_EQ(world->getQueuedBoards(), 0u) << "the first goals fly in on no board";
  Corvale::PlayerRecord& r = record();
  PicObject* goal = findGoalPicture(world);
  ASSERT_NE(goal, nullptr);
  // Counts the find and closes the goal, but the next stage only waits: it opens when the picture
  // is really removed.
  EXPECT_TRUE(world->_cmpObjWithGoal(goal));
  EXPECT_EQ(world->getPendingStages(), 1);
  const uint32_t coins = r.coins;
  world->removeObj(goal);
  EXPECT_EQ(world->getCurrentStage(), 1);
  EXPECT_EQ(world->getQueuedBoards(), 1u) << "the new goal flies in";
  const float t = world->getTimeLeft();
  // 65 frames are a little over a second, enough for the stage bonus to be paid. The time that
  // passed is taken off in the comparison below.
  driver.frames(65);
  EXPECT_EQ(r.coins, coins + r.stageAddCoin);
  EXPECT_NEAR(world->getTimeLeft(), t + r.stageAddTime - 65 / 60.0f, 0.05f);
  // Waits for the flight to end by itself, up to 600 frames, before an extra report is sent by
  // hand.
  for (int i = 0; i < 600 && world->getQueuedBoards() > 0; ++i) driver.frames(1);
  EXPECT_EQ(world->getQueuedBoards(), 0u) << "the board reported its end";
  world->endPlayEffect(Corvale::kObjBoardFlyEffectEnd);
  EXPECT_EQ(world->getQueuedBoards(), 0u) << "a report with an empty queue is ignored";
}

TEST_F(LevelWorldTest, GoalNamesFollowTheLanguage) {
  GameWorld* world = startLevel(1, 1);
  ASSERT_NE(world, nullptr);
  Corvale::LocaleManager::init()->load("data/cht.locale");
  struct Case {
    int language, remaining;
    const char* name;
  };
  // Any language beside the two Chinese ones reads English.
  for (const Case& c : {Case{0, 1, "apple"}, Case{0, 2, "apples"}, Case{0, 0, "apples"}, Case{3, 1, "apple"},
                        Case{1, 1, "苹果"}, Case{1, 3, "苹果"}, Case{2, 1, "蘋果"}, Case{2, 4, "蘋果"}}) {
    // The name is looked up at each call, so changing the record's language is enough. In English
    // only a remaining count of 1 gives the singular; 0 reads as plural.
    record().language = c.language;
    EXPECT_EQ(GameWorld::goalDisplayName("苹果", c.remaining), c.name) << c.language << " " << c.remaining;
  }
  record().language = 0;
  world->setObjective(1, "苹果", 1);
  EXPECT_EQ(world->getGoalName(1), "apple");
  EXPECT_EQ(world->getGoalCountText(1), "1");
  // The fixture doesn't clean up the locale manager, so the test does.
  Corvale::LocaleManager::destroy();
}

TEST_F(LevelWorldTest, EveryTagAGoalOrInvalidOpensNothing) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // Empties all three slots, so the call below has to fill them itself.
  for (int i = 0; i < 3; ++i) world->setObjective(i, "", 0);
  // Three goals open at most: the slots full, a fourth is refused.
  world->getRandomObjective(false, 3);
  EXPECT_EQ(world->_getObjectiveCount(), 3);
  enginetest::LogCapture log;
  world->getRandomObjective(false, 1);
  EXPECT_TRUE(log.contains("no empty slot"));
  // A slot is freed first, or the full slots would refuse the goal before any tag is looked for.
  world->setObjective(0, "", 0);
  // Loading empty texts leaves the picture table without a kind, so no tag can be valid.
  Corvale::PicInfoManager::getSingleton().loadFromText("", "", "");
  enginetest::LogCapture log2;
  world->getRandomObjective(false, 1);
  EXPECT_TRUE(log2.contains("no valid tag"));
}

// --- clock and bosses

class FakeBoss : public Corvale::BossEffect {
 public:
  // Notes which attack index was asked for and answers 3 s for each, so the wait is the same every
  // time.
  int getCoolDownTime(int n) override {
    asked.push_back(n);
    return 3;
  }
  // Counts the attack and does nothing more. It never reports an end, so the test decides when an
  // attack is over.
  void reset() override { ++attacks; }
  std::vector<int> asked;
  int attacks = 0;
};

TEST_F(LevelWorldTest, TheClockAndTheBossTiming) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  struct Sub {
    float left;
    int n;
    float after;
  };
  // The penalty stops at 10 s: 12 - 5 would be 7 and becomes 10. A clock already below is lifted,
  // 8 to 10, and 30 simply goes to 25.
  for (const Sub& s : {Sub{12, 5, 10}, Sub{8, 5, 10}, Sub{30, 5, 25}}) {
    // addTime takes a difference, so subtracting the time left sets the clock to the wanted value.
    world->addTime(s.left - world->getTimeLeft());
    world->subGameTime(s.n);
    EXPECT_FLOAT_EQ(world->getTimeLeft(), s.after) << s.left;
  }
  world->addTime(60 - world->getTimeLeft());
  FakeBoss* boss = new FakeBoss();
  // Gives up the test's own reference, so the boss lives on through the world that it is handed to
  // next.
  boss->autorelease();
  world->setBoss(boss, 1);
  // 185 frames are just over the 3 s cool-down.
  driver.frames(185);
  EXPECT_EQ(boss->attacks, 1);
  driver.frames(400);
  EXPECT_EQ(boss->attacks, 1) << "a boss that never reports its end attacks once";
  // Stands in for the boss reporting its end, which counts the attack and starts the next
  // cool-down.
  world->endPlayBossEffect();
  EXPECT_EQ(world->getBossAttackCount(), 1);
  driver.frames(185);
  EXPECT_EQ(boss->attacks, 2);
  world->setHoldAttackCount(true);
  // While the count is held, an end is accepted but the number of attacks stays as it was.
  world->endPlayBossEffect();
  EXPECT_EQ(world->getBossAttackCount(), 1) << "held";

  Corvale::Story named;
  named.isBossStage = true;
  for (const char* head : {"ab", "big99"}) {
    named.bigHead = head;
    enginetest::LogCapture log;
    world->createStoryBoss(&named);
    // Heads that stand for no boss must leave the present one in place.
    EXPECT_EQ(world->getBoss(), boss) << head;
  }
}

// The cool-downs 2, 4 and 1 s: attack n starts getCoolDownTime(n) after the
// end of attack n - 1, and each attack is prepared with its own index.
class TimedBoss : public Corvale::BossEffect {
 public:
  // Three different waits show whether the right index is used; any later attack waits 1 s, so an
  // index past the table doesn't read beyond it.
  int getCoolDownTime(int n) override { return n < 3 ? kCoolDowns[n] : 1; }
  void changeLastTime(int n) override { lastTimes.push_back(n); }
  void changeDisturbValue(int n) override { disturbs.push_back(n); }
  void reset() override { ++attacks; }
  static constexpr int kCoolDowns[3] = {2, 4, 1};
  std::vector<int> lastTimes, disturbs;
  int attacks = 0;
};

TEST_F(LevelWorldTest, EachAttackWaitsItsOwnCoolDownAfterThePreviousEnd) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // Plenty of time, so the level can't run out during the waits.
  world->addTime(600 - world->getTimeLeft());
  TimedBoss* boss = new TimedBoss();
  boss->autorelease();
  world->setBoss(boss, 1);
  // The timer has run since the level began: the first attack comes within its cool-down.
  for (int i = 0; i < 200 && boss->attacks == 0; ++i) driver.frames(1);
  ASSERT_EQ(boss->attacks, 1);
  // Round n ends attack n and waits for the next one, so the frames measured are the cool-down
  // with index n: 240, then 60, then 60.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    world->endPlayBossEffect();
    int frames = 0;
    while (boss->attacks == n && frames < 600) {
      driver.frames(1);
      ++frames;
    }
    // The frames are 1/60 s each, and two of them are allowed for the moment at which the timer
    // notices the end.
    EXPECT_NEAR(frames, boss->getCoolDownTime(n) * 60, 2);
  }
  // Index 0 belongs to the first attack and 1 to 3 to the rounds. Each appears once, so no attack
  // was prepared twice or left out.
  EXPECT_EQ(boss->lastTimes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(boss->disturbs, boss->lastTimes);
}

// One boss at a time: a second boss takes the first one's place on the board.
// (The story path, createStoryBoss, cannot be shown yet: the factory makes no boss.)
TEST_F(LevelWorldTest, ASecondBossLeavesOneBossNode) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  FakeBoss* first = new FakeBoss();
  first->autorelease();
  FakeBoss* second = new FakeBoss();
  second->autorelease();
  world->setBoss(first, 1);
  world->setBoss(second, 1);
  int bosses = 0;
  // Counts the boss nodes among the layer's children, since a correct getBoss alone wouldn't
  // reveal an old boss still standing on the board.
  for (engine::Node* child : world->getWorldLayer()->getChildren())
    if (dynamic_cast<Corvale::BossEffect*>(child) != nullptr) ++bosses;
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(world->getBoss(), second);
  EXPECT_EQ(second->getParent(), world->getWorldLayer());
}

// The theme background's beat by chapter, over a minute of whole seconds.
class CountingBgEffect : public Corvale::SpaceBgEffect {
 public:
  void playBgEffect() override { ++plays; }
  // Keeps the last argument, which must be 5 in the one chapter that sparks.
  void playSparkEffect(int n) override {
    ++sparks;
    sparkArg = n;
  }
  int plays = 0, sparks = 0, sparkArg = 0;
};

TEST_F(LevelWorldTest, TheBackgroundBeatFollowsTheChapter) {
  struct Case {
    int chapter, plays, sparks;
  };
  // Seconds 0 to 59: 20 multiples of 3, 10 of 6, 3 seconds 10 mod 20.
  for (const Case& c : {Case{1, 0, 0}, Case{2, 20, 0}, Case{3, 20, 10}, Case{4, 20, 0}, Case{5, 20, 0},
                        Case{6, 3, 0}, Case{7, 20, 0}, Case{8, 0, 0}}) {
    SCOPED_TRACE(c.chapter);
    GameWorld* world = startLevel(c.chapter, 1);
    ASSERT_NE(world, nullptr);
    CountingBgEffect* effect = new CountingBgEffect();
    effect->autorelease();
    world->setBgEffect(effect);
    // The seconds are passed in directly and no frame runs, so the world's own clock can't add
    // beats to the count.
    for (int s = 0; s < 60; ++s) world->playBgEffect(s);
    EXPECT_EQ(effect->plays, c.plays);
    EXPECT_EQ(effect->sparks, c.sparks);
    if (c.sparks > 0) {
      EXPECT_EQ(effect->sparkArg, 5);
    }
  }
}

TEST_F(LevelWorldTest, EndlessTimeNeverPassesItsCap) {
  Corvale::PlayerRecord& r = record();
  GameWorld* endless = startLevel(1, 1, -1, 6);
  ASSERT_NE(endless, nullptr);
  // Asks for 100 s more than the cap allows, on top of what the clock already shows.
  endless->addTime(r.endlessMaxTime + 100);
  EXPECT_FLOAT_EQ(endless->getTimeLeft(), r.endlessMaxTime);
  endless->addTime(-10);
  EXPECT_FLOAT_EQ(endless->getTimeLeft(), r.endlessMaxTime - 10);
  driver.frames(1);
  GameWorld* story = startLevel(1, 1, 0);
  ASSERT_NE(story, nullptr);
  // The same excess in an ordinary level must stay on the clock in full.
  story->addTime(r.endlessMaxTime + 100 - story->getTimeLeft());
  EXPECT_FLOAT_EQ(story->getTimeLeft(), r.endlessMaxTime + 100) << "no cap outside endless";
}

TEST_F(LevelWorldTest, TheTimeOutLosesOneSecondLaterAndAGoalInsideWinsOnce) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  world->addTime(0.5f - world->getTimeLeft());
  // 40 frames are about 0.67 s: the clock has reached 0 from 0.5, but the loss comes only a second
  // after that.
  driver.frames(40);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING) << "the second after 0";
  // A win inside that second counts. The 80 frames that follow run past the moment of the loss,
  // which must not replace it.
  world->preGameFinish(true);
  driver.frames(80);
  ASSERT_NE(Corvale::ResultLayer::s_resultLayer, nullptr);
  EXPECT_TRUE(Corvale::ResultLayer::m_result) << "the pending loss does not follow";
}

// --- end of level

class StarFrame : public Corvale::SingleGameFrame {
 public:
  explicit StarFrame(int stars) : m_stars(stars) {}
  // Fixes the star index that the end of the level reads from the frame, so each case chooses its
  // grade without playing for it.
  int getStarIndex() override { return m_stars; }
  int m_stars;
};

TEST_F(LevelWorldTest, TheRewardsOfAStoryLevel) {
  struct Case {
    int node, stars, buff;
    float elapsed, coinK, expK;
    bool threeStarBonus;
    int grade, coins, experience;
  };
  // The plain case pays 15 coins and 100 experience. A factor of 1.5 gives 22.5 coins, paid as 22.
  // Nodes 1, 11 and 21 give 100, 200 and 300 experience. Buffs 0 and 1 raise the coins by half and
  // to double, buffs 2 and 3 do the same for the experience.
  const Case cases[] = {{1, 3, -1, 30, 1, 1, false, 2, 15, 100},  {11, 3, -1, 30, 1, 1, false, 2, 15, 200},
                        {21, 3, -1, 30, 1, 1, false, 2, 15, 300}, {1, 3, -1, 10, 1.5f, 1, false, 2, 22, 100},
                        {1, 3, 0, 30, 1, 1, false, 2, 22, 100},   {1, 3, 1, 30, 1, 1, false, 2, 30, 100},
                        {7, 3, -1, 30, 1, 1, true, 2, 22, 100},   {1, 3, 2, 30, 1, 1, false, 2, 15, 150},
                        {1, 3, 3, 30, 1, 1, false, 2, 15, 200},   {1, 0, -1, 30, 1, 1, false, 0, 5, 100},
                        {1, 1, -1, 30, 1, 1.5f, false, 0, 5, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "node " << c.node << " buff " << c.buff);
    Corvale::BuffManager::destroy();
    Corvale::BuffManager::init();
    if (c.buff >= 0) Corvale::BuffManager::getSingleton().addBuff(c.buff);
    Corvale::PlayerRecord& r = record();
    r.coinK = c.coinK;
    r.expK = c.expK;
    r.threeStarBonus = c.threeStarBonus;
    GameWorld* world = startLevel(1, c.node, 0);
    ASSERT_NE(world, nullptr);
    StarFrame* frame = new StarFrame(c.stars);
    frame->autorelease();
    world->setGameFrame(frame);
    // The clock is advanced in tenths of a second without frames, so an elapsed time of 10 takes
    // 100 steps and nothing else happens meanwhile.
    for (int i = 0; i < static_cast<int>(c.elapsed * 10); ++i) world->updateGameTime(0.1f);
    world->setGameFrame(frame);
    world->computeEndGame(true);
    EXPECT_EQ(world->getEndGrade(), c.grade);
    EXPECT_EQ(world->getEndCoins(), c.coins);
    EXPECT_EQ(world->getEndExperience(), c.experience);
    driver.frames(1);
  }
}

TEST_F(LevelWorldTest, LossesCoinLevelsEndlessAndTheCounters) {
  Corvale::PlayerRecord& r = record();
  r.winStreak = 4;
  const int games = r.playGameCount;
  GameWorld* lost = startLevel(1, 1, 0);
  // A loss pays 5 experience and no coins, breaks the winning streak and still counts as a game
  // played.
  lost->computeEndGame(false);
  EXPECT_EQ(lost->getEndKind(), 0);
  EXPECT_FALSE(lost->getEndWin());
  EXPECT_EQ(lost->getEndExperience(), 5);
  EXPECT_EQ(lost->getEndCoins(), 0);
  EXPECT_EQ(r.winStreak, 0);
  EXPECT_EQ(r.playGameCount, games + 1);
  driver.frames(1);

  GameWorld* coin = startLevel(1, 1, 1);
  for (int i = 0; i < 6; ++i) coin->addPickCoin();
  // A coin level has no way to lose: even when it ends with false it reports a win of kind 2, and
  // its grade field carries a number worked out from the coins picked.
  coin->computeEndGame(false);
  EXPECT_EQ(coin->getEndKind(), 2);
  EXPECT_TRUE(coin->getEndWin());
  EXPECT_EQ(coin->getEndGrade(), 24);
  driver.frames(1);

  GameWorld* endless = startLevel(1, 1, -1, 6);
  for (int i = 0; i < 17; ++i) endless->addPicOk();
  const int endlessGames = r.endlessPlayCount;
  // An endless run reports kind 1. Experience and grade both equal the 17 right picks, and the run
  // goes to the endless play count.
  endless->computeEndGame(false);
  EXPECT_EQ(endless->getEndKind(), 1);
  EXPECT_EQ(endless->getEndExperience(), 17);
  EXPECT_EQ(endless->getEndGrade(), 17);
  EXPECT_EQ(r.endlessPlayCount, endlessGames + 1);
  driver.frames(1);

  struct Win {
    int winsBefore;
    const char* achievement;  // null: none
  };
  // An achievement belongs to one exact total: 49 wins before make this the 50th and unlock it,
  // while 50 before don't unlock it again.
  for (const Win& w : {Win{49, "grp.Win50"}, Win{50, nullptr}, Win{99, "grp.pkr.Win100"},
                       Win{199, "grp.Win200"}, Win{299, "grp.Win300"}, Win{300, nullptr}}) {
    SCOPED_TRACE(w.winsBefore);
    enginetest::LogCapture log;
    r.winCount = w.winsBefore;
    // Set again in each round, so every one of these wins is also the 100th game.
    r.playGameCount = 99;
    GameWorld* won = startLevel(1, 1, 0);
    won->computeEndGame(true);
    EXPECT_EQ(r.winCount, w.winsBefore + 1);
    if (w.achievement != nullptr) {
      EXPECT_TRUE(log.contains(std::string("unlock Achievement:") + w.achievement));
    } else {
      EXPECT_FALSE(log.contains("grp.Win")) << "no win achievement";
    }
    EXPECT_TRUE(log.contains("grp.playGame100"));
    EXPECT_EQ(won->getEndGrade(), 0) << "a HUD of star index 0 costs no rewards";
    EXPECT_EQ(won->getEndCoins(), 5);
    driver.frames(1);
  }
}

TEST_F(LevelWorldTest, AfterTheEndEveryNodePointerIsClearAndLateCallsDoNothing) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  // The end of the level lets go of the world. This extra reference keeps the object alive so that
  // its cleared pointers can be read.
  world->retain();
  world->goToEndFrame(0, false, 5, 0, 0);
  EXPECT_EQ(world->getGameFrame(), nullptr);
  EXPECT_EQ(world->getScrollLayer(), nullptr);
  EXPECT_EQ(world->getLoadingLayer(), nullptr);
  EXPECT_EQ(world->getWorldLayer(), nullptr);
  EXPECT_EQ(world->getOverlayLayer(), nullptr);
  EXPECT_EQ(world->getEffectsLayer(), nullptr);
  EXPECT_EQ(world->getTouchMarker(), nullptr);
  EXPECT_EQ(world->getBoss(), nullptr);
  EXPECT_EQ(world->getEyeHint(), nullptr);
  // Reports and touches may still arrive after the layers are gone; each of these calls must
  // return without using one.
  world->endPlayEffect(Corvale::kObjBoardFlyEffectEnd);
  world->endGameAnimation(0);
  world->playStageAddCoinEffect(0);
  world->onScrollTouchDown(100, 100);
  world->onScrollTouchUp(100, 100);
  driver.frames(3);
  // Gives back the reference taken at the start, now that nothing calls the world any more.
  world->release();
}

// --- items

TEST_F(LevelWorldTest, TheEyeAndTheClockKeepTheirBooks) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  Corvale::PlayerRecord& r = record();
  const int eyes = r.eyeUseCount;
  EXPECT_TRUE(world->eyeSkillItemDown());
  EXPECT_NE(world->getEyeHint(), nullptr);
  EXPECT_EQ(r.eyeUseCount, eyes + 1);
  // Refused while a hint is up.
  EXPECT_FALSE(world->eyeSkillItemDown()) << "a hint is shown already";
  // Takes the last picture of the list, not necessarily the one hinted at: the hint goes with any
  // removal.
  world->removeObj(world->getPictures().back());
  EXPECT_EQ(world->getEyeHint(), nullptr) << "any picture leaving takes the hint";
  const float t = world->getTimeLeft();
  EXPECT_TRUE(world->timeSkillItemDown());
  EXPECT_FLOAT_EQ(world->getTimeLeft(), t + 20);
  EXPECT_FALSE(world->cleanSkillItemDown());
  // With every goal cleared no picture on the board is right, so the eye has nothing to show.
  for (int i = 0; i < 3; ++i) world->setObjective(i, "", 0);
  EXPECT_FALSE(world->eyeSkillItemDown()) << "no right picture";
  enginetest::LogCapture log;
  // The achievement arrives during these refused calls, so a use counts even when no right picture
  // is found.
  for (int i = 0; i < 8; ++i) world->eyeSkillItemDown();
  EXPECT_TRUE(log.contains("grp.useEye10"));
}

// --- the whole level

TEST_F(LevelWorldTest, APlayerFindsEveryGoalAndWins) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  enginetest::LogCapture log;
  // At most 12 taps. The loop ends sooner when the result screen appears, and the world pointer it
  // leaves behind may be null.
  findGoals(world, 12);
  ASSERT_NE(resultScreen(), nullptr);
  EXPECT_EQ(Corvale::ResultLayer::m_type, 0);
  EXPECT_TRUE(Corvale::ResultLayer::m_result);
  EXPECT_EQ(Corvale::ResultLayer::m_grade, 2);
  // What the level handed over; the screen then pays and counts it down.
  EXPECT_TRUE(log.contains("result kind 0 win 1 exp 100 coins 15 grade 2"));
  // The world is gone once the result is shown, so only the result layer's static values and the
  // log can still be checked.
  EXPECT_EQ(GameWorld::getWorld(), nullptr);
}

// The caches are purged when a world goes (its destructor); the next level of
// the run must find every frame again, or its sprites draw nothing.
TEST_F(LevelWorldTest, TheSecondLevelOfARunDrawsAsManyQuadsAsTheFirst) {
  std::map<std::string, int> drawn[2];
  for (std::map<std::string, int>& counts : drawn) {
    setRandomSeedByTime();  // the same board both times
    GameWorld* world = playLevel(1, 1);
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
    driver.frames(2);
    // Quads by drawing node: a sprite whose frame a purge dropped draws nothing.
    for (const engine::RecordedQuad& quad : driver.lastFrame().quads) ++counts[quad.name()];
    // A loss is the quickest way to the result screen, and it sends the world through its usual
    // end.
    world->preGameFinish(false);
    for (int i = 0; i < 600 && resultScreen() == nullptr; ++i) driver.frames(1);
    ASSERT_NE(resultScreen(), nullptr);
    // The world must really be gone before the second round, or its caches wouldn't have been
    // purged and the comparison would prove nothing.
    ASSERT_EQ(GameWorld::getWorld(), nullptr) << "the world and its caches are gone";
    // Out of the result screen, as its buttons lead, before the next level.
    driver.start();
    driver.frames(2);
  }
  int total = 0;
  for (const auto& entry : drawn[0]) total += entry.second;
  // Two empty recordings would be equal as well, so a real board must have been drawn first.
  EXPECT_GT(total, 50);
  EXPECT_EQ(drawn[1], drawn[0]);
}

TEST_F(LevelWorldTest, ALevelLeftAloneIsLostOneSecondAfterTheClock) {
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  enginetest::LogCapture log;
  // 3600 frames are the full 60 s of the clock. The result must wait one second more, and the 70
  // frames below, about 1.17 s, cover it.
  driver.frames(60 * 60);
  EXPECT_EQ(resultScreen(), nullptr);
  driver.frames(70);
  ASSERT_NE(resultScreen(), nullptr);
  EXPECT_TRUE(log.contains("result kind 0 win 0 exp 5 coins 0 grade 0"));
}

}  // namespace
