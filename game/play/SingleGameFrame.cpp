/*
 * Grades a single-player level by the time used and shows the grade as three stars that empty one
 * after another. init builds the stars where the level type has them, and updateEffect then calls
 * changeStar on every frame. changeStar splits the start time into three spans, sets the star
 * count from the span the used time falls in, and passes the spent share of that span to the
 * star's timer.
 */
#include <algorithm>

#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "ui/CoolDownProgreesTimer.h"

namespace Corvale {

namespace {

// The level type without a star count, on which the add-time button does nothing.
constexpr int kLevelCoin = 1;

// Percent of the start time per star, in the order the stars are lost, by
// ten story levels.
constexpr float kStarShares[15] = {50, 25, 25, 45, 35, 20, 40, 35, 25, 35, 35, 30, 30, 35, 35};

}  // namespace

bool SingleGameFrame::init(GameWorld* world) {
  const bool ok = GameFrame::init(world);
  if (!ok) return false;
  updateTimeSkillItemNumber();
  const int type = world->getLevelType();
  if (type != 1 && type != 6 && type != 7) createStar();
  schedule(&SingleGameFrame::updateEffect);
  // Counted now, so that a level that ends before the first frame is graded
  // by its stars (three at the start) and not by an empty count.
  changeStar();
  return ok;
}

void SingleGameFrame::createStar() {
  const float y = spDPhoneSize.height - (isSpdPad() ? 12 : 10);
  for (int i = 0; i < 3; ++i) {
    const engine::Point at(spDPhoneSize.width - 90 + 15 * i, y);
    engine::Sprite* on = engine::Sprite::create("UI/p8/mainStarOn.png");
    const engine::Size size = on->getContentSize();
    // Fits the picture into a 15 by 15 box with its proportions kept; an empty picture keeps scale
    // 1 instead of dividing by zero.
    const float s = size.width > 0 && size.height > 0 ? std::min(15 / size.width, 15 / size.height) : 1;
    engine::Sprite* off = engine::Sprite::create("UI/p8/mainStarOff.png");
    off->setScale(s);
    off->setPosition(at);
    addChild(off, 2);
    CoolDownProgreesTimer* star = CoolDownProgreesTimer::create(on);
    if (star == nullptr) continue;
    star->setType(engine::ProgressTimer::Type::Bar);
    star->setShowDirection(1);
    star->setMidpoint(engine::Point(1, 1));
    star->setBarChangeRate(engine::Point(1, 0));
    // The percentage is the lost part of a star: 0.001 shows it whole, 100 leaves the unlit
    // picture beneath.
    star->setPercentage(0.001f);
    star->setScale(s);
    star->setPosition(at);
    addChild(star, 2);
    m_stars.push_back(star);
  }
}

float SingleGameFrame::computeStarPercentTime(int storyLevel, int star) {
  // Three entries per ten levels: level 12, star 1 gives 1 * 3 + 1 = 4, so 0.35 of the start time.
  // Each row adds up to 100, so its three spans cover the whole start time.
  const int index = std::clamp(((storyLevel - 1) / 10) * 3 + star, 0, 14);
  return kStarShares[index] / 100;
}

void SingleGameFrame::updateEffect(float) {
  if (m_world != nullptr && m_world->getLevelType() == kLevelCoin) return;
  changeStar();
}

void SingleGameFrame::changeStar() {
  if (m_world != nullptr && m_world->getLevelType() == kLevelCoin) return;
  const float start = m_levelStartTime;
  const float used = start - m_shownTime;
  const int storyLevel = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().smallLevel : 1;
  // With a start time of 100 at level 5 the spans are 50, 25 and 25. After 60 used, star 2 is
  // gone, star 1 is (60 - 50) / 25 = 40 percent lost, and the count is 2.
  const float a = start * computeStarPercentTime(storyLevel, 0);
  const float b = start * computeStarPercentTime(storyLevel, 1);
  const float c = start * computeStarPercentTime(storyLevel, 2);
  // More time is shown than the level started with, so nothing counts as used yet.
  if (used < 0) {
    for (int i = 0; i < 3; ++i) setStarShow(i, true);
    m_starCount = 3;
    return;
  }
  m_usedSeconds = static_cast<int>(used);
  if (a > used) {
    // The first star to go stays whole until a full second is used.
    if (m_usedSeconds == 0)
      setStarShow(2, true);
    else
      changeStarProcess(2, used / a * 100);
    setStarShow(1, true);
    setStarShow(0, true);
    m_starCount = 3;
  } else if (a + b > used) {
    changeStarProcess(1, (used - a) / b * 100);
    setStarShow(2, false);
    setStarShow(0, true);
    m_starCount = 2;
  } else {
    // The count stops at 1 however much time is used. A last span of zero length shows the star as
    // lost and avoids the division.
    changeStarProcess(0, c > 0 ? (used - a - b) / c * 100 : 100);
    setStarShow(2, false);
    setStarShow(1, false);
    m_starCount = 1;
  }
}

void SingleGameFrame::changeStarProcess(int star, float percentage) {
  // Level types 6 and 7 get here without having created stars, so a missing timer is passed over
  // while the count goes on.
  if (CoolDownProgreesTimer* timer = getStar(star)) timer->setPercentage(percentage);
}

void SingleGameFrame::setStarShow(int star, bool whole) { changeStarProcess(star, whole ? 0.001f : 100); }

void SingleGameFrame::onAddTimeSkillBtnClick(engine::Ref* sender) {
  if (m_world != nullptr && m_world->getLevelType() == kLevelCoin) return;
  GameFrame::onAddTimeSkillBtnClick(sender);
}

}  // namespace Corvale
