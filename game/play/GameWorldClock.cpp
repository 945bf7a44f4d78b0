// The level clock, the theme background's beat and the boss timing.

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "game/bosses/BossEffect.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/bosses/IBgEffect.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/ScrollLayer.h"

namespace Corvale {

// One tick of the level. While a talk is shown, nothing advances and scrolling is locked; the
// first tick after it unlocks scrolling again, except in the tutorial. A paused stage still runs
// if m_splitOn is set.
void GameWorld::updateGameEffectTime(float dt) {
  if (isShowTalk()) {
    if (m_scrollLayer != nullptr) m_scrollLayer->setCanMove(false);
    return;
  }
  if (!isTutorial() && m_scrollLayer != nullptr) m_scrollLayer->setCanMove(true);
  if (m_stage == STAGE_PLAYING || (m_stage == STAGE_PAUSED && m_splitOn)) {
    updateGameTime(dt);
    // If the clock step has finished the level, shakes and the boss must not move on.
    if (m_stage == STAGE_FINISHED) return;
    updateAllShakes(dt);
    updateBossSkill(dt);
  }
}

void GameWorld::updateGameTime(float dt) {
  // The beat needs strictly more than one second since the last one. Starting from zero with ticks
  // of 0.25, it comes at 1.25, 2.5, 3.75 and 5.0, passing 1, 2, 3 and 5 to playBgEffect.
  if (m_bgClock - m_lastBgTick > 1.0f) {
    playBgEffect(static_cast<int>(m_bgClock));
    m_lastBgTick = m_bgClock;
  }
  m_bgClock += dt;
  m_timeLeft -= dt;
  m_elapsedTime += dt;
  if (m_gameFrame != nullptr) {
    m_gameFrame->setTime(m_timeLeft);
    m_gameFrame->updateCoolDown(dt);
  }
  if (m_timeLeft < 0) {
    // Stopping the tick first keeps this branch from running again during the one-second wait
    // before endGameAnimation.
    unschedule(&GameWorld::updateGameEffectTime);
    if (m_levelType != 1) onEyeSkill();
    scheduleOnce(&GameWorld::endGameAnimation, 1.0f);
  }
}

void GameWorld::endGameAnimation(float) {
  // The level may have ended in another way during the wait; it is then not finished a second
  // time.
  if (m_stage != STAGE_PLAYING && m_stage != STAGE_PAUSED) return;
  preGameFinish(false);
}

// Chooses by chapter which beats trigger the background. In chapter 3, second 6 plays both the
// effect and the sparks; in chapter 6 the effect falls on seconds 10, 30, 50 and so on.
void GameWorld::playBgEffect(int seconds) {
  if (m_bgEffect == nullptr) return;
  switch (m_bigLevelID) {
    case 2:
    case 4:
    case 5:
    case 7:
      if (seconds % 3 == 0) m_bgEffect->playBgEffect();
      break;
    case 3:
      if (seconds % 3 == 0) m_bgEffect->playBgEffect();
      if (seconds % 6 == 0) {
        if (SpaceBgEffect* space = dynamic_cast<SpaceBgEffect*>(m_bgEffect)) space->playSparkEffect(5);
      }
      break;
    case 6:
      if (seconds % 20 == 10) m_bgEffect->playBgEffect();
      break;
    default: break;
  }
}

// Also takes negative amounts, as subGameTime passes them. Only level type 6 has an upper limit,
// and only when the player record is available.
void GameWorld::addTime(float seconds) {
  m_timeLeft += seconds;
  if (m_levelType == 6 && PlayerRecord::isAvalible())
    m_timeLeft = std::min(m_timeLeft, PlayerRecord::getInstance().endlessMaxTime);
  if (m_gameFrame != nullptr) m_gameFrame->setTime(m_timeLeft);
}

void GameWorld::subGameTime(int n) {
  // Shortens a penalty that would leave 10 seconds or less: with 25 left and a penalty of 20, n
  // becomes 15 and 10 remain.
  if (m_timeLeft - n <= 10) n = static_cast<int>(m_timeLeft - 10);
  addTime(static_cast<float>(-n));
  const engine::Point timePoint = m_gameFrame != nullptr && m_gameFrame->getTimeLabel() != nullptr
                                      ? m_gameFrame->getTimeLabel()->getPosition()
                                      : engine::Point();
  createAddTimeText(static_cast<float>(-n), timePoint, true);
}

void GameWorld::posToEffectLayer(engine::Point& point) const {
  if (m_scrollLayer != nullptr) point.x += m_scrollLayer->getContentOffset().x;
}

void GameWorld::createAddTimeText(float seconds, const engine::Point& at, bool inEffectsLayer) {
  if (m_effectsLayer == nullptr) return;
  // A copy, because posToEffectLayer changes the point in place when it adds the scroll offset.
  engine::Point point = at;
  if (!inEffectsLayer) posToEffectLayer(point);
  // A loss (or nothing) shows the cross; any change its text as well.
  if (seconds <= 0) {
    engine::Sprite* cross = engine::Sprite::create("ParEffect/wrong.png");
    cross->setScale(0.5f);
    cross->setPosition(point);
    m_effectsLayer->addChild(cross, 2);
    // The last step of the sequence removes the cross from its parent, so faded crosses do not
    // pile up in the layer.
    cross->runAction(engine::Sequence::create(
        engine::FadeOut::create(2.0f),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));
  }
  if (seconds != 0)
    m_effectsLayer->addChild(CoinOrTimeTextEffect::create(point, static_cast<int>(seconds), false), 3);
}

// Formats minutes and seconds: 125 becomes "02:05", and -5 becomes "00:00". The buffer is static,
// so the next call overwrites the text; copy it if it has to last.
const char* GameWorld::_getTimeStr(int seconds) {
  static char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, std::max(0, seconds % 60));
  return buffer;
}

// Runs the boss cycle. The timer counts up to the cooldown for the current attack number, the boss
// is then adjusted and reset, and the timer stands still until endPlayBossEffect starts it again.
// play gets every tick, whether the timer runs or not.
void GameWorld::updateBossSkill(float dt) {
  if (m_bossTimerRunning) m_bossTimer += dt;
  if (m_boss == nullptr) return;
  if (m_bossTimerRunning && m_bossTimer >= m_boss->getCoolDownTime(m_bossAttackCount)) {
    m_boss->changeLastTime(m_bossAttackCount);
    m_boss->changeDisturbValue(m_bossAttackCount);
    m_boss->reset();
    m_bossTimer = 0;
    m_bossTimerRunning = false;
  }
  if (m_boss != nullptr) m_boss->play(dt);
}

void GameWorld::endPlayBossEffect() {
  ENGINE_LOG_DEBUG("MultiTest====GameWorld::endPlayBossEffect()");
  m_bossTimerRunning = true;
  // The attack number selects the next cooldown and disturbance values, so holding it repeats the
  // same ones.
  if (!m_holdAttackCount) ++m_bossAttackCount;
}

void GameWorld::setBoss(BossEffect* boss, int z) {
  if (boss == nullptr) return;
  // One boss at a time.
  if (m_boss != nullptr) m_boss->removeFromParent();
  m_boss = boss;
  boss->setDelegate(this);
  if (m_worldLayer != nullptr) m_worldLayer->addChild(boss, z);
}

// A chapter boss is chosen by m_bigLevelID and iconId is then ignored. If the factory returns
// null, setBoss keeps the present boss.
void GameWorld::createBossEffectFromFactory(int iconId, bool chapterBoss) {
  int z = 0;
  BossEffect* boss = chapterBoss ? BossFactory::createBossEffectWithLevelType(m_bigLevelID, this, z)
                                 : BossFactory::createBossEffectWithIconType(iconId, this, z);
  setBoss(boss, z);
}

void GameWorld::createStoryBoss(Story* entry) {
  if (entry == nullptr || !entry->isBossStage) return;
  // The icon id: the decimal digits right after the head's third character ("big12").
  const std::string& text = entry->bigHead;
  int id = 0;
  std::size_t i = 3;
  // Reads at most nine digits, from index 3 to 11, so the id cannot overflow a 32-bit int.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i < 12; ++i)
    id = id * 10 + (text[i] - '0');
  if (i == 3) {
    ENGINE_LOG_WARNING("story boss: the entry text \"%s\" names no boss id; no boss", text.c_str());
    return;
  }
  // Remembered because a failed creation leaves the old boss in place; an unchanged pointer
  // therefore means that no new boss came.
  BossEffect* before = m_boss;
  createBossEffectFromFactory(id, false);
  if (m_boss == nullptr || m_boss == before) {
    ENGINE_LOG_WARNING("story boss: no boss of id %d", id);
    return;
  }
  m_randomBossId = id;
  m_boss->setBossMode(0);
  // Starts 5 seconds short of the first cooldown: with a cooldown of 30 the timer begins at 25, so
  // the first attack is due after 5 seconds of running time.
  m_bossTimer = static_cast<float>(m_boss->getCoolDownTime(0)) - 5;
}

// Recreates the boss whose id was kept; -1 stands for none. The timer starts at the full cooldown,
// so the attack is due on the next tick on which it runs.
void GameWorld::createRandomAppearBossFromSnapshot() {
  if (m_randomBossId == -1) return;
  createBossEffectFromFactory(m_randomBossId, false);
  if (m_boss == nullptr) return;
  m_boss->setBossMode(0);
  m_bossTimer = static_cast<float>(m_boss->getCoolDownTime(m_bossAttackCount));
}

// Counts a correct pick. In level type 6 the count may also bring in a random boss, as long as
// none has been chosen yet.
void GameWorld::addPicOk() {
  ++m_correctPicks;
  if (m_levelType != 6) return;
  createMissionAlert(3, m_correctPicks);
  BossRandomAppearManager* bosses = BossRandomAppearManager::getSingletonPtr();
  if (m_randomBossId != -1 || bosses == nullptr) return;
  const int id = bosses->getOneAppearedBoss(m_correctPicks);
  if (id == -1) return;
  // Stored before the creation, so even a boss that could not be made blocks further choices.
  m_randomBossId = id;
  createBossEffectFromFactory(id, false);
  if (m_boss == nullptr) return;
  m_boss->setBossMode(0);
  m_bossTimer = static_cast<float>(m_boss->getCoolDownTime(m_bossAttackCount));
}

}  // namespace Corvale
