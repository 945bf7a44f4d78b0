// Touch and hit testing: the scroller's reports, the marker and the shakes.

#include <cmath>
#include <cstdlib>

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/bosses/BossEffect.h"
#include "game/data/TalkFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"

namespace Corvale {

namespace {

// Turns the scroller's touch reports into picture taps, drags and shakes. Touch down stores the
// picture hit in m_touchedPic, moves add up the distance, and touch up decides between a drag and
// a tap and passes a tapped picture to its outcome. A visible talk takes the touch before the
// board does, and a boss may take it before the pictures. A press on an empty spot pulses the
// marker and shakes the pictures around it; updateAllShakes then has to be called with the elapsed
// time.
constexpr int kTapDragLimit = 10;
constexpr int kShakeOnMoveSpeed = 5;
// A picture's turned, jittered box reaches at most this many cells beyond its own.
constexpr int kHitReachCells = 2;
constexpr int kMarkerPulses = 2;
constexpr int kSoundTapEmpty = 502;

}  // namespace

void GameWorld::onScrollTouchDown(int x, int y) {
  if ((m_stage == STAGE_PLAYING || m_stage == STAGE_FINISHED) && isShowTalk()) {
    m_talkFrame->onTouchDown(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    return;
  }
  if (m_stage != STAGE_PLAYING || !isTouchEnabled() || m_scrollLayer == nullptr) return;
  const float offset = m_scrollLayer->getContentOffset().x;
  // Subtracting the scroll offset turns screen x into board x: a touch at 100 with the content at
  // -300 lands on 400.
  const engine::Point board(static_cast<int>(x - offset), static_cast<float>(y));
  if (m_boss != nullptr && m_boss->onTouchDown(board)) return;
  m_dragDistance = 0;
  m_tapTracking = true;
  m_lastBoardX = static_cast<int>(x - offset);
  // A picture still held from an earlier touch is kept, so a second touch cannot swap it.
  if (m_touchedPic != nullptr) return;
  m_touchedPic = _getObjFromPos(board);
  // A locked picture is dropped with an early return, so the press does not count as one on an
  // empty spot and brings no sound or marker.
  if (m_touchedPic != nullptr && isObjLocked(m_touchedPic)) {
    m_touchedPic = nullptr;
    return;
  }
  if (throwClickDownObj()) return;
  if (m_touchedPic != nullptr) {
    m_touchedPic->onTouchDown();
  } else {
    AudioEngine::playSound(kSoundTapEmpty);
    addTouchEffect(board);
  }
}

void GameWorld::onScrollTouchMove(int x, int) {
  if ((m_stage == STAGE_PLAYING || m_stage == STAGE_FINISHED) && isShowTalk()) return;
  if (m_stage != STAGE_PLAYING || !isTouchEnabled() || m_scrollLayer == nullptr) return;
  const int bx = static_cast<int>(x - m_scrollLayer->getContentOffset().x);
  if (!m_tapTracking) return;
  // Adds up the steps' lengths, so going 4 right and 4 back counts as 8. The steps are in board
  // points: when the content scrolls along with the finger, bx stays the same and nothing is
  // added.
  m_dragDistance += std::abs(m_lastBoardX - bx);
  // The step is damped before it is compared. With a boss factor of 1, a step of 12 shakes the
  // pictures when there is no dirt, but with one dirt it shrinks to 4 and does not.
  const int v = static_cast<int>(getMoveDx(static_cast<float>(m_lastBoardX - bx)) * getMoveDelaySpeed());
  m_lastBoardX = bx;
  if (std::abs(v) >= kShakeOnMoveSpeed) shakeAllObjsOnMove();
}

void GameWorld::onScrollTouchUp(int x, int y) {
  if ((m_stage == STAGE_PLAYING || m_stage == STAGE_FINISHED) && isShowTalk()) return;
  if (m_stage != STAGE_PLAYING || !isTouchEnabled() || m_scrollLayer == nullptr) return;
  const float offset = m_scrollLayer->getContentOffset().x;
  const engine::Point board(static_cast<int>(x - offset), static_cast<float>(y));
  if (m_boss != nullptr && m_boss->onTouchUp(board)) return;
  m_tapTracking = false;
  const int bx = static_cast<int>(x - offset);
  m_lastBoardX = bx;
  const int d = m_dragDistance;
  m_dragDistance = 0;
  // A distance of 10 is still a tap; 11 is a drag, which cancels the held picture and never
  // reaches the goal check.
  if (d > kTapDragLimit) {
    if (m_touchedPic != nullptr) m_touchedPic->onTouchCancel();
    m_touchedPic = nullptr;
    addTouchEffect(engine::Point(static_cast<float>(bx), static_cast<float>(y)));
    return;
  }
  if (m_touchedPic == nullptr) return;
  if (throwClickUpObj()) return;
  // Held through the outcome: a removal clears the member, not this pointer's use.
  PicObject* picture = m_touchedPic;
  m_touchedPic = nullptr;
  const PicInfo* kind = picture->getInfo();
  // Pictures of a special type skip the goal comparison, so they can never add to m_wrongTaps.
  if (kind != nullptr && kind->type != PIC_OBJ_NORMAL) {
    picture->onTouchUpSpecial();
  } else if (_cmpObjWithGoal(picture)) {
    picture->onTouchUpOK();
  } else {
    picture->onTouchUpWrong();
    ++m_wrongTaps;
  }
}

// Has no stage or talk check, unlike the other handlers, so a held picture is let go in any state
// of the game.
void GameWorld::onScrollTouchCancel(int, int) {
  if (m_touchedPic != nullptr) m_touchedPic->onTouchCancel();
  m_touchedPic = nullptr;
  m_tapTracking = false;
  m_dragDistance = 0;
}

// The factor falls with each dirt: 1 for none, 1/3 for one, 1/5 for two, then multiplied by the
// boss factor.
float GameWorld::getMoveDelaySpeed() { return 1.0f / (m_dirtCount * 2 + 1) * m_bossSpeedFactor; }

// Past either end of the world, a step leading further out is halved and one leading back is kept.
// With a screen of 480 and a world of 1000 the right end lies at -520; at offset -530 a step of 20
// becomes 10, while -20 stays whole.
float GameWorld::getMoveDx(float dx) {
  const float o = m_scrollLayer != nullptr ? m_scrollLayer->getContentOffset().x : 0.0f;
  if (o > 0) return dx > 0 ? dx : dx * 0.5f;
  if (o < spDPhoneSize.width - m_worldSize.width) return dx < 0 ? dx : dx * 0.5f;
  return dx;
}

// Tests the pictures one by one in list order and needs no grid, unlike _getObjFromPos.
PicObject* GameWorld::_getObjFromPosByScan(const engine::Point& point) const {
  for (PicObject* picture : m_pictures)
    if (picture->isPosIn(point)) return picture;
  return nullptr;
}

PicObject* GameWorld::_getObjFromPos(const engine::Point& point) const {
  const int gw = getGridWidth(), gh = getGridHeight();
  if (gw <= 0 || gh <= 0 || m_cells.empty()) return nullptr;
  // Cells are in board points, the rows shifted as tryPutBox places them.
  const float rowBase = (spDPhoneSize.height - m_worldSize.height) * 0.5f;
  // floor, not a plain cast, so a point just outside the board at -0.5 cells falls in column -1
  // rather than 0. With cells of 40, x 130 is column 3, and columns 1 to 5 are searched as far as
  // the grid has them.
  const int column = static_cast<int>(std::floor(point.x / m_cellSize));
  const int row = static_cast<int>(std::floor((point.y - rowBase) / m_cellSize));
  PicObject* best = nullptr;
  for (int r = std::max(0, row - kHitReachCells); r <= std::min(gh - 1, row + kHitReachCells); ++r)
    for (int c = std::max(0, column - kHitReachCells); c <= std::min(gw - 1, column + kHitReachCells); ++c) {
      PicObject* picture = m_cells[r * gw + c];
      if (picture == nullptr || picture == best) continue;
      // Where pictures overlap, PictureOrder picks the winner, whichever cell is visited first.
      // Testing it before isPosIn skips the hit test for pictures that could not win.
      if (best != nullptr && !PictureOrder()(picture, best)) continue;
      if (picture->isPosIn(point)) best = picture;
    }
  return best;
}

// While a pulse is running, only the stored position changes, and the next pulse picks it up. The
// shake starts at once in either case.
void GameWorld::addTouchEffect(const engine::Point& point) {
  m_markerPosition = point;
  if (!m_markerPulseRunning) {
    m_markerPulseCount = 0;
    touchEffect(point);
  }
  touchShakeEffect(point);
}

void GameWorld::touchEffect(const engine::Point&) {
  if (m_touchMarker == nullptr) return;
  m_touchMarker->setVisible(true);
  m_touchMarker->setPosition(m_markerPosition);
  m_touchMarker->setScale(0.5f);
  // Must come before runAction: an older sequence left running would call endTouchEffect as well
  // and upset the pulse count.
  m_touchMarker->stopAllActions();
  m_touchMarker->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.4f, 1.0f), engine::CallFunc::create(this, &GameWorld::endTouchEffect)));
  ++m_markerPulseCount;
  m_markerPulseRunning = true;
}

// The first pulse ends with a count of 1 and starts another; the second ends with 2 and hides the
// marker, after 0.8 seconds in all.
void GameWorld::endTouchEffect() {
  if (m_markerPulseCount < kMarkerPulses) {
    touchEffect(m_markerPosition);
    return;
  }
  endMarkerPulse();
}

void GameWorld::endMarkerPulse() {
  m_markerPulseCount = 0;
  m_markerPulseRunning = false;
  if (m_touchMarker != nullptr) m_touchMarker->setVisible(false);
}

// The strength climbs from 0 at the touch to 10 at half a cell, then falls to 0 at a quarter of
// the width. With cells of 40 and a width of 1000, distances 10 and 135 both give 5, and 250 or
// more gives none.
void GameWorld::touchShakeEffect(const engine::Point& point) {
  const float a = m_cellSize * 0.5f;
  const float b = worldSize.width * 0.25f;
  for (PicObject* picture : m_pictures) {
    const engine::Sprite* sprite = picture->getSprite();
    if (sprite == nullptr) continue;
    const engine::Point v = sprite->getPosition() - point;
    const float d = std::sqrt(v.x * v.x + v.y * v.y);
    float strength = 0;
    if (d <= a)
      strength = 10 / a * d;
    else if (d <= b)
      strength = 10 * (b - d) / (b - a);
    // The direction is the unit vector away from the touch; the test on d avoids a division by
    // zero for a sprite exactly under it.
    if (strength > 0 && d > 0) picture->setShake(engine::Size(v.x / d, v.y / d), strength, d / 100);
  }
}

void GameWorld::shakeAllObjsOnMove() {
  for (PicObject* picture : m_pictures) {
    // Moves arrive in quick succession, so a shake in progress is left to run instead of being
    // restarted by each one.
    if (picture->isShaking()) continue;
    // A random angle over a full turn; its cosine and sine form a direction of length 1.
    const float angle = getRandomFloat(0, 6.283185f);
    picture->setShake(engine::Size(std::cos(angle), std::sin(angle)), getRandomFloat(8, 10), 0);
  }
}

void GameWorld::updateAllShakes(float dt) {
  for (PicObject* picture : m_pictures) picture->updateShake(dt);
}

}  // namespace Corvale
