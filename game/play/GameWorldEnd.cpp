// The end of a level: the end talk, the mission cards, the rewards and the
// hand-over to the result screen.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigKeys.h"
#include "game/data/BuffManager.h"
#include "game/data/GameRecord.h"
#include "game/data/HostCallbacks.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/panels/ResultLayer.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/ObjBoardFlyEffect.h"
#include "platform/AnalyticsKit.h"
#include "ui/GameAssistant.h"

namespace Corvale {

namespace {

constexpr int kSoundTimeLow = 515;

// Reads the record without a check, so it may only be called where PlayerRecord is known to be
// available; computeEndGame does so in the branch where r is set.
std::string levelString() {
  const PlayerRecord& r = PlayerRecord::getInstance();
  if (r.divFlag == 1) return AnalyticsKit::createLevelString(r.divBigLevel, r.divSmallLevel, r.divSmallLevel);
  return AnalyticsKit::createLevelString(r.bigLevel, r.smallLevel, -1);
}

}  // namespace

// Fixes the result, then leaves by one of two ways: an end talk if there is one, or gameFinish at
// once. CompleteStage comes in here, and so does a bomb in level type 1.
void GameWorld::preGameFinish(bool win) {
  // Once finished, a late goal or time-out changes nothing.
  if (m_stage == STAGE_FINISHED) return;
  m_stage = STAGE_FINISHED;
  // Kept for buttonClick, which is handed no result when a mission card closes.
  m_win = win;
  if (AudioEngine* audio = AudioEngine::getSingletonPtr()) {
    audio->stopAllMusic();
    audio->stopAllSFX();
    audio->stopSound(kSoundTimeLow);
  }
  // Types 6 and 7 skip the talk. If a talk opened, gameFinish is not called from here, so the
  // cards and the rewards wait.
  if (m_levelType != 6 && m_levelType != 7 && endStoryTalk(win)) return;
  gameFinish(win);
}

// True only when a talk was really opened. A missing record, a missing talk table or a level
// without a talk gives false, and the caller finishes directly.
bool GameWorld::endStoryTalk(bool win) {
  if (!PlayerRecord::isAvalible()) return false;
  const LevelTalkInfoManager* talks = LevelTalkInfoManager::getSingletonPtr();
  if (talks == nullptr) return false;
  const LevelTalkInfo* talk = isTutorial()
                                  ? talks->getTalkInfoFromEnd(m_bigLevelID, 0, win, false)
                                  : talks->getTalkInfoFromEnd(PlayerRecord::getLogicBigLevel(),
                                                              PlayerRecord::getLogicSmallLevel(), win, false);
  if (talk == nullptr) return false;
  changeTalkShow(talk);
  m_endTalkShown = true;
  return true;
}

void GameWorld::gameFinish(bool win) {
  // Timers go first, so a reward that CompleteStage scheduled a second ahead does not fire behind
  // the cards.
  unscheduleAllSelectors();
  if (win)
    checkMission(5, static_cast<int>(m_elapsedTime));
  else
    achivementConfigReset(ConfigKeys::kWinTimesInGame);
  if (!showMissionComplete()) computeEndGame(win);
}

// True means a card is up and the game is paused, so the caller must stop there; buttonClick
// carries on.
bool GameWorld::showMissionComplete() {
  MissionManager* missions = MissionManager::getSingletonPtr();
  if (missions == nullptr || !missions->showMissionComplete(this, 12, this)) return false;
  pauseGame();
  return true;
}

// Each closed card asks for the next one; once none is left, the rewards are computed.
void GameWorld::buttonClick(MissionFrame* card) {
  // The default handling takes the card off.
  MissionFrameDelegate::buttonClick(card);
  if (!showMissionComplete()) computeEndGame(m_win);
}

void GameWorld::computeEndGame(bool win) {
  int kind = 0, experience = 0, coins = 0, grade = 0;
  PlayerRecord* r = PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr;
  // Type 1 counts as won whatever was passed in. Its grade is four times the coins picked, so 10
  // coins give 40, while coins and experience stay 0.
  if (m_levelType == 1) {
    kind = 2;
    win = true;
    grade = m_coinsPicked * 4;
  } else if (m_levelType == 6) {
    kind = 1;
    win = true;
    experience = grade = m_correctPicks;
  } else if (r != nullptr) {
    const std::string level = levelString();
    if (win) {
      AnalyticsKit::finishLevel(level);
      ++r->winStreak;
      int stars = 0;
      if (SingleGameFrame* frame = dynamic_cast<SingleGameFrame*>(m_gameFrame)) stars = frame->getStarIndex();
      // A HUD that has not counted yet must not cost the rewards.
      grade = std::max(0, std::min(stars - 1 + r->bonusStars, 2));
      // Each step below cuts to whole coins, so their order matters. Grade 2 with starCoinK 10
      // gives 30; the bonus on small level 7 makes 37, buff 0 makes 55 and buff 1 makes 110.
      // Doubling before the 1.5 would have given 111.
      coins = static_cast<int>((grade + 1) * r->starCoinK);
      if (grade == 2 && r->threeStarBonus) coins += r->smallLevel;
      if (BuffManager::isBuffActive(0)) coins = static_cast<int>(coins * 1.5f);
      if (BuffManager::isBuffActive(1)) coins *= 2;
      if (m_elapsedTime <= 20) coins = static_cast<int>(coins * r->coinK);
      // One step per ten small levels, at least one: level 23 gives 3 and so 300 experience, 450
      // with buff 2 and 900 with buff 3 as well. Dividing by 10.0 keeps the fraction that ceil
      // needs.
      const int c = static_cast<int>(std::ceil(r->smallLevel / 10.0));
      const int n = c > 1 ? c : 1;
      // The result screen's addExp applies expK.
      experience = n * 100;
      if (BuffManager::isBuffActive(2)) experience = static_cast<int>(experience * 1.5f);
      if (BuffManager::isBuffActive(3)) experience *= 2;
      if (BuffManager::isBuffActive(8)) ++r->spinNum;
    } else {
      AnalyticsKit::failLevel(level);
      experience = 5;
      r->winStreak = 0;
    }
  }
  if (r != nullptr) {
    r->totalLevelTime = static_cast<int>(r->totalLevelTime + m_initialTime);
    logResult(win);
    addPlayGameCount();
    if (win) {
      ++r->winCount;
      // Compared for equality, so an achievement is asked for only in the game that reaches the
      // count.
      const char* id = r->winCount == 50    ? "grp.Win50"
                       : r->winCount == 100 ? "grp.pkr.Win100"
                       : r->winCount == 200 ? "grp.Win200"
                       : r->winCount == 300 ? "grp.Win300"
                                            : nullptr;
      if (id != nullptr)
        if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(id);
    }
    if (kind == 1) ++r->endlessPlayCount;
  }
  goToEndFrame(kind, win, experience, coins, grade);
  // Must stay behind the isBuffActive checks above, which still need the buffs of this level.
  if (BuffManager* buffs = BuffManager::getSingletonPtr()) {
    buffs->buffLeave();
    buffs->setGameMode(0);
  }
}

// Needs an available record. A level type without a case, such as 8, returns before anything is
// logged.
void GameWorld::logResult(bool win) {
  const PlayerRecord& r = PlayerRecord::getInstance();
  const char* event = nullptr;
  switch (m_levelType) {
    case 1: event = "story_coin_level"; break;
    case 6: event = "play_endless"; break;
    case 7: event = "play_vs"; break;
    case 0:
    case 2: event = win ? "win_story" : "fail_story"; break;
    default: return;
  }
  // Chapter 3, node 12 is logged as 312. PlayerCoin does not hold this level's reward yet, because
  // computeEndGame only passes that on to the result screen.
  const std::map<std::string, std::string> attributes = {
      {"LevelId", std::to_string(r.bigLevel * 100 + r.smallLevel)},
      {"PlayerLevel", std::to_string(r.level)},
      {"PlayerCoin", std::to_string(r.coins)},
      {"GetCoin", std::to_string(m_coinsPicked)}};
  AnalyticsKit::logEventAttribs(event, attributes);
}

// To be called once the children are removed: the plain pointers would otherwise dangle, and the
// null checks in the other methods rely on them being reset.
void GameWorld::clearNodePointers() {
  m_talkFrame = nullptr;
  m_gameFrame = nullptr;
  m_loadingLayer = nullptr;
  m_scrollLayer = nullptr;
  m_boss = nullptr;
  m_eyeHint = nullptr;
  m_broom = nullptr;
  m_effectsLayer = nullptr;
  m_worldLayer = nullptr;
  m_overlayLayer = nullptr;
  m_bgEffect = nullptr;
  m_touchMarker = nullptr;
  m_touchedPic = nullptr;
  m_dirtEffects.clear();
  m_bombEffects.clear();
  m_chestEffects.clear();
  // getRandomObjective retained each board for this list, so the list has to give its reference
  // back.
  for (ObjBoardFlyEffect* board : m_goalBoards) board->release();
  m_goalBoards.clear();
}

void GameWorld::goToEndFrame(int kind, bool win, int experience, int coins, int grade) {
  m_endKind = kind;
  m_endWin = win;
  m_endExperience = experience;
  m_endCoins = coins;
  m_endGrade = grade;
  // The record must forget the frame while the frame still exists; after removeAllChildren it
  // could be left calling a deleted delegate.
  if (m_gameFrame != nullptr && PlayerRecord::isAvalible())
    PlayerRecord::getInstance().removeDelegate(m_gameFrame);
  m_stage = STAGE_FINISHED;
  removeAllChildren();
  clearNodePointers();
  engine::Director::getInstance()->replaceScene(ResultLayer::scene(kind, win, experience, coins, grade));
}

}  // namespace Corvale
