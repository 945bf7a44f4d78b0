// Board filling: the grid, the passes, placing and removing pictures.

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "game/play/ApperAction.h"
#include "game/play/BoardNeighbourWindow.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"

namespace Corvale {

namespace {

// Attempts before a bounded loop gives up.
constexpr int kStoryCellDraws = 100;
constexpr int kGoalPicTries = 10;
constexpr int kNeighbourFreeDraws = 30;
// Each pass draws new kinds and sizes, so a cell left empty by one pass may be filled by a later
// one.
constexpr int kFillPasses = 6;
constexpr int kNeighbourRadius = 20;
constexpr float kAppearSeconds = 0.3f;

}  // namespace

// Prepares the empty grid and then places the pictures of the current story goals, so it has to
// run before randomPlaceAll, which neither sizes m_cells nor zeroes m_fillBounds. Both parameters
// are ignored.
void GameWorld::randomPlaceMissionAll(int, int) {
  m_fillBounds = 0;
  m_fillBoundLogged = false;
  const int gw = getGridWidth(), gh = getGridHeight();
  // The grid is one flat array addressed as row * gw + column. A non-positive product gives an
  // empty array instead of a huge size.
  m_cells.assign(static_cast<std::size_t>(std::max(0, gw * gh)), nullptr);
  const bool tutorial = isTutorial();
  const float factor = tutorial ? m_worldSize.width / spDPhoneSize.width : 1.0f;
  // Level type 6 takes no story goals, but its grid has to exist for the filling passes, hence the
  // return comes after the assign.
  if (m_levelType == 6) return;
  StoryManager* story = StoryManager::getSingletonPtr();
  if (story == nullptr) return;
  const int chapter = tutorial ? 1 : PlayerRecord::getLogicBigLevel();
  const int node = tutorial ? 0 : PlayerRecord::getLogicSmallLevel();
  for (Story& entry : story->getStory()) {
    if (entry.big != chapter || entry.small != node) continue;
    for (StoryGoal& goal : entry.goals) {
      if (goal.kind != 2 && goal.kind != 3) continue;
      for (int n = 0; n < goal.count; ++n) {
        bool placed = false;
        for (int draw = 0; draw < kStoryCellDraws && !placed; ++draw)
          placed = getPicObjByIndex(&goal, getPicObjIndex(gw, factor, gh));
        if (!placed) {
          ENGINE_LOG_WARNING("board: story goal %s found no place in %d cells; a picture is given up",
                             goal.tag.c_str(), kStoryCellDraws);
          ++m_fillBounds;
        }
      }
    }
  }
}

// Draws a candidate cell for a goal picture. In the tutorial the columns come from the first 85%
// of one phone width: with 40 columns and a world two phones wide, 40 / 2 * 0.85 gives an upper
// end of 17. Elsewhere the first 30% is left out, so the same grid starts at column 12. The cell
// is only a proposal; tryPutBox decides whether a box fits there.
int GameWorld::getPicObjIndex(int gridWidth, float factor, int gridHeight) {
  int column;
  if (isTutorial())
    column = getRandomInt(0, static_cast<int>(gridWidth / factor * 0.85f));
  else
    column = getRandomInt(static_cast<int>(gridWidth * 0.3f), gridWidth);
  const int row = getRandomInt(0, gridHeight);
  return column + gridWidth * row;
}

// Tries one cell for one goal picture. True ends the caller's draws, which covers both a placed
// picture and a goal that has no kind at all; false asks for another cell.
bool GameWorld::getPicObjByIndex(StoryGoal* goal, int cell) {
  PicInfoManager* table = PicInfoManager::getSingletonPtr();
  if (goal == nullptr || table == nullptr) return false;
  PicInfo* kind = nullptr;
  if (goal->kind == 2) {
    // getGoalPic may return null, so it is asked up to ten times before the goal counts as having
    // no kind.
    for (int i = 0; i < kGoalPicTries && kind == nullptr; ++i) kind = table->getGoalPic(goal->tag);
  } else {
    for (int i = 0; i < 7; ++i)
      if (goal->tag == specialGoalPic[i]) kind = table->getSpecialGoalPic(i);
  }
  if (kind == nullptr) {
    if (!m_fillBoundLogged)
      ENGINE_LOG_WARNING("board: no picture kind for the story goal %s; it is given up", goal->tag.c_str());
    m_fillBoundLogged = true;
    ++m_fillBounds;
    return true;  // nothing to place: stop drawing cells for it
  }
  // Starts from a random size and shrinks down to the minimum, so a crowded spot can still take a
  // smaller picture. With a minimum of 2 and a draw of 4, sizes 4, 3 and 2 are tried.
  for (int s = getRandomInt(kind->minCellSize, kind->maxCellSize); s >= kind->minCellSize; --s) {
    int w = 0, h = 0;
    kind->getWidthHeightFromMaxSize(w, h, s);
    if (tryPutBox(cell, w, h, kind, goal)) return true;
  }
  return false;
}

// Fills what the goal pictures left free. Only the log flag is reset; m_fillBounds goes on
// counting from the mission placement.
void GameWorld::randomPlaceAll(int, int) {
  m_fillBoundLogged = false;
  for (int pass = 0; pass < kFillPasses; ++pass) fillPass();
}

void GameWorld::randomPlaceGap() {
  m_fillBoundLogged = false;
  fillPass();
}

// Visits the cells in index order and tries to start a box at each empty one. One neighbour window
// serves the whole pass, so every picture placed on the way must be reported to it.
void GameWorld::fillPass() {
  BoardNeighbourWindow window(m_cells, getGridWidth(), getGridHeight(), kNeighbourRadius);
  const int cells = static_cast<int>(m_cells.size());
  for (int cell = 0; cell < cells; ++cell) {
    if (m_cells[cell] != nullptr) continue;
    PicInfo* kind = drawKindFor(cell, window);
    if (kind == nullptr) continue;
    for (int s = getRandomInt(kind->minCellSize, kind->maxCellSize); s >= kind->minCellSize; --s) {
      int w = 0, h = 0;
      kind->getWidthHeightFromMaxSize(w, h, s);
      // Tries the box as given, then with its sides swapped if the kind may be rotated: a 3 x 2
      // box gets a second chance as 2 x 3. A square box would only repeat the same test.
      if (tryPutBox(cell, w, h, kind, nullptr) ||
          (w != h && !kind->noRotate && tryPutBox(cell, h, w, kind, nullptr))) {
        // The box starts at this cell, so after a successful placement m_cells[cell] is the new
        // picture.
        window.added(m_cells[cell]);
        break;
      }
    }
  }
}

PicInfo* GameWorld::getRandomPicInfo(int cell) {
  BoardNeighbourWindow window(m_cells, getGridWidth(), getGridHeight(), kNeighbourRadius);
  return drawKindFor(cell, window);
}

// Picks a kind for a cell, preferring one the window does not already contain. Null means that no
// draw gave a kind, and fillPass then leaves the cell empty. The grid width must be above zero,
// because the cell is divided by it.
PicInfo* GameWorld::drawKindFor(int cell, BoardNeighbourWindow& window) {
  PicInfoManager* table = PicInfoManager::getSingletonPtr();
  if (table == nullptr) return nullptr;
  const int gw = getGridWidth();
  const int column = cell % gw, row = cell / gw;
  const bool firstScreen = column < static_cast<int>(spDPhoneSize.width / m_cellSize) &&
                           row < static_cast<int>(spDPhoneSize.height / m_cellSize);
  // Level type 1 draws from its own set and returns before the window is used, so equal neighbours
  // are accepted there.
  if (m_levelType == 1) {
    ENGINE_LOG_DEBUG("load tresure ");
    return table->getRandomTresure();
  }
  window.moveTo(cell);
  PicInfo* kind = nullptr;
  // A null draw uses up one of the 30 attempts too, which keeps the loop bounded even when the
  // table has nothing to offer.
  for (int draw = 0; draw < kNeighbourFreeDraws; ++draw) {
    PicInfo* drawn = table->getRandomPic(firstScreen, false);
    if (drawn == nullptr) continue;
    kind = drawn;
    if (!window.contains(drawn)) return drawn;
  }
  // Few kinds: the last one drawn, so the board stays covered.
  ++m_fillBounds;
  if (!m_fillBoundLogged)
    ENGINE_LOG_WARNING("board: no kind free of its neighbours in %d draws; a neighbour's kind is used",
                       kNeighbourFreeDraws);
  // Limits the warning to one until a placing method clears the flag, while m_fillBounds still
  // counts each case.
  m_fillBoundLogged = true;
  return kind;
}

// Collects the distinct kinds around a cell, clipped to the grid. The upper ends are exclusive:
// column 10 with radius 3 covers columns 7 to 12.
std::set<const PicInfo*> GameWorld::getPicInfoInAra(int cell, int radius) const {
  std::set<const PicInfo*> kinds;
  const int gw = getGridWidth(), gh = getGridHeight();
  if (gw <= 0) return kinds;
  const int column = cell % gw, row = cell / gw;
  const int c1 = std::min(gw, column + radius), r1 = std::min(gh, row + radius);
  for (int r = std::max(0, row - radius); r < r1; ++r)
    for (int c = std::max(0, column - radius); c < c1; ++c)
      if (const PicObject* picture = m_cells[r * gw + c])
        if (picture->getInfo() != nullptr) kinds.insert(picture->getInfo());
  return kinds;
}

// Places one picture with its lowest column and row at the given cell, or returns false with the
// grid unchanged. A non-null goal also records the picture in its list.
bool GameWorld::tryPutBox(int cell, int w, int h, PicInfo* kind, StoryGoal* goal) {
  const int gw = getGridWidth(), gh = getGridHeight();
  if (kind == nullptr || gw <= 0 || cell < 0 || w < 1 || h < 1) return false;
  const int row = cell / gw, column = cell % gw;
  // Checks the last column and row of the box. In a grid of 10 columns, a box starting at column 8
  // fits with width 2 but not with width 3.
  if (column + w - 1 >= gw || row + h - 1 >= gh) return false;
  for (int r = row; r < row + h; ++r)
    for (int c = column; c < column + w; ++c)
      if (m_cells[r * gw + c] != nullptr) return false;

  const float cs = static_cast<float>(m_cellSize);
  const float j = cs * 0.05f;
  // The centre of the box plus a shift of up to 5% of a cell. With cells of 40, column 4 and width
  // 2 give 40 * (4 + 1) = 200, moved by at most 2. The last term of y centres the world's height
  // on the phone's.
  const float x = cs * (column + w * 0.5f) + getRandomFloat(-j, j);
  const float y =
      cs * (row + h * 0.5f) + getRandomFloat(-j, j) + (spDPhoneSize.height - m_worldSize.height) * 0.5f;
  const float s = getRandomFloat(0.95f, 1.05f);
  const bool upsideDown = kind->noRotate ? false : getRandomBoolean(10);
  const float spread = (w == h && upsideDown) ? 45.0f : 15.0f;
  // True when the box lies across the picture's own long side, such as a 2 x 3 box for a kind that
  // is wider than high; the angle then has to turn the picture to match.
  const bool turned = w != h && ((h < w && !kind->isWidthLarge()) || (w < h && kind->isWidthLarge()));
  const float angle = getRandomAngle(turned, spread, upsideDown);
  bool mirror = kind->noFlip ? false : getRandomBoolean(30);
  if (kind->type == PIC_OBJ_BOMB || kind->type == PIC_OBJ_CHEST) mirror = false;
  const engine::Size size(cs * s * w * kind->scale, cs * s * h * kind->scale);
  ENGINE_LOG_DEBUG("w,h---%d,%d", w, h);
  PicObject* picture = addPicture(kind, engine::Point(x, y), size, angle, mirror, cell, w, h);
  if (goal != nullptr) goal->pictures.push_back(picture);
  // During the initial placement no sprite is built here. Later pictures need theirs at once, and
  // initPicObject has to run before the sprite is fetched and faded in.
  if (!m_initialPlacement) {
    picture->initPicObject();
    if (picture->getSprite() != nullptr && m_scrollLayer != nullptr) {
      m_scrollLayer->addChild(picture->getSprite(), 1);
      picture->getSprite()->runAction(ApperAction::create(kAppearSeconds, picture, this));
    }
  }
  return true;
}

// Creates the picture and enters it in the grid, the picture set and the tag counts, which must
// stay in step. The box is not checked here: callers must have made sure that it is inside the
// grid and free. The object lives until removeObj deletes it.
PicObject* GameWorld::addPicture(PicInfo* kind, const engine::Point& position, const engine::Size& size,
                                 float angle, bool mirror, int cell, int w, int h) {
  PicObject* picture = new PicObject(this, kind, position, size, angle, mirror);
  picture->cellIndex = cell;
  picture->widthCells = w;
  picture->heightCells = h;
  const int gw = getGridWidth();
  const int row = cell / gw, column = cell % gw;
  for (int r = row; r < row + h; ++r)
    for (int c = column; c < column + w; ++c) m_cells[r * gw + c] = picture;
  m_pictures.insert(picture);
  addToTags(kind);
  return picture;
}

// Puts back a stored picture with its exact position, size and angle, without the random variation
// of tryPutBox. Stored values may not match the present grid or catalogue, so the box and the kind
// id are both checked before anything changes.
bool GameWorld::putBox(int cell, const engine::Size& boxCells, const engine::Point& position,
                       const engine::Size& size, float angle, bool mirror, int id) {
  const int gw = getGridWidth(), gh = getGridHeight();
  const int w = static_cast<int>(boxCells.width), h = static_cast<int>(boxCells.height);
  const int row = gw > 0 ? cell / gw : 0, column = gw > 0 ? cell % gw : 0;
  if (gw <= 0 || cell < 0 || w < 1 || h < 1 || column + w > gw || row + h > gh) {
    ENGINE_LOG_WARNING("board: a stored picture's box (cell %d, %d x %d) lies outside the grid; refused",
                       cell, w, h);
    return false;
  }
  PicInfoManager* table = PicInfoManager::getSingletonPtr();
  PicInfo* kind = table != nullptr ? table->getPicInfo(id) : nullptr;
  if (kind == nullptr) {
    ENGINE_LOG_WARNING("board: a stored picture's kind %d is not in the catalogue; refused", id);
    return false;
  }
  for (int r = row; r < row + h; ++r)
    for (int c = column; c < column + w; ++c)
      if (m_cells[r * gw + c] != nullptr) return false;
  addPicture(kind, position, size, angle, mirror, cell, w, h);
  return true;
}

void GameWorld::addToTags(const PicInfo* kind) {
  for (const std::string& tag : kind->tags) ++m_tagCounts[tag];
  for (const std::string& tag : kind->extraTags) ++m_tagCounts[tag];
}

// Mirrors addToTags list by list, so a tag present in both lists is added twice and dropped twice.
// An entry is erased when its count reaches zero, so no used-up tags stay in the map.
void GameWorld::removeFromTags(const PicInfo* kind) {
  auto drop = [this](const std::string& tag) {
    auto it = m_tagCounts.find(tag);
    if (it != m_tagCounts.end() && --it->second < 1) m_tagCounts.erase(it);
  };
  for (const std::string& tag : kind->tags) drop(tag);
  for (const std::string& tag : kind->extraTags) drop(tag);
}

PicObject* GameWorld::getPicObjFromPos(int column, int row) const {
  const int gw = getGridWidth(), gh = getGridHeight();
  if (column < 0 || row < 0 || column >= gw || row >= gh) return nullptr;
  return m_cells[row * gw + column];
}

// Picks a cell from the columns now scrolled into view. With an offset of 200, a phone width of
// 480 and cells of 40, the draw runs from column 5 to 17, then is clamped to the grid. The result
// is null if the cell is empty.
PicObject* GameWorld::getPicObjFromRandomPos() {
  const float x = m_scrollLayer != nullptr ? std::abs(m_scrollLayer->getContentOffset().x) : 0.0f;
  const int gw = getGridWidth(), gh = getGridHeight();
  if (gw <= 0 || gh <= 0) return nullptr;
  int column =
      getRandomInt(static_cast<int>(x / m_cellSize), static_cast<int>((spDPhoneSize.width + x) / m_cellSize));
  column = std::max(0, std::min(gw - 1, column));
  const int row = getRandomInt(0, gh - 1);
  return getPicObjFromPos(column, row);
}

void GameWorld::releasePictureFromGrid(PicObject* picture) {
  const int gw = getGridWidth();
  const int row = picture->cellIndex / gw, column = picture->cellIndex % gw;
  for (int r = row; r < row + picture->heightCells; ++r)
    for (int c = column; c < column + picture->widthCells; ++c) {
      const int index = r * gw + c;
      // Clears a cell only while it still points to this picture, so a neighbour's entry cannot be
      // wiped.
      if (index >= 0 && index < static_cast<int>(m_cells.size()) && m_cells[index] == picture)
        m_cells[index] = nullptr;
    }
}

// Takes a picture off the board, deletes it and refills its place. Callers must not use the
// pointer afterwards.
void GameWorld::removeObj(PicObject* picture) {
  // The set lookup compares the pointer without reading through it, so a picture that is no longer
  // registered is ignored.
  if (picture == nullptr || m_pictures.count(picture) == 0) return;
  takeOutEyeHint();
  if (m_touchedPic == picture) m_touchedPic = nullptr;
  if (m_levelType == 5) {
    if (isTutorial())
      isGoalObj(picture, true);
    else
      isGoalTarget(picture, true);
  }
  PicInfo* old = picture->getInfo();
  if (old != nullptr) removeFromTags(old);
  if (engine::Sprite* sprite = picture->getSprite()) sprite->removeFromParent();
  m_pictures.erase(picture);
  releasePictureFromGrid(picture);
  // Copied now because the refill needs the box after the picture has been deleted.
  const int cell = picture->cellIndex, w = picture->widthCells, h = picture->heightCells;
  PicInfoManager* table = PicInfoManager::getSingletonPtr();
  PicInfo* replacement = table != nullptr ? table->getPicInfoByWH(w, h, old) : nullptr;
  delete picture;
  // The refill runs after the grid was released, so the old box is free for a replacement of the
  // same size. Level type 1 leaves the hole open.
  if (m_levelType != 1) {
    // A null replacement counts as the same kind: the gap pass fills the place.
    if (replacement != nullptr && replacement != old)
      tryPutBox(cell, w, h, replacement, nullptr);
    else
      randomPlaceGap();
  }
  // Progress is handled last, when the board already holds its new state.
  if (m_levelType == 5) {
    storyCheckAfterRemoval();
  } else if (m_pendingStages >= 1) {
    m_currentStage += m_pendingStages;
    CompleteStage();
  }
}

void GameWorld::loadTextureAsync(PicObject* picture) {
  if (picture == nullptr) return;
  const std::string file = picture->getTextureName();
  if (file.empty() ||
      std::find(m_asyncTextures.begin(), m_asyncTextures.end(), file) != m_asyncTextures.end())
    return;
  // Recorded before the request, so a second picture with the same texture does not start another
  // load.
  m_asyncTextures.push_back(file);
  engine::TextureCache::getInstance()->addImageAsync(file, this, &GameWorld::imageLoaded);
}

}  // namespace Corvale
