// Goals and stages: drawing goals from the board, matching found pictures,
// completing stages, and the boards that announce new goals.

#include <algorithm>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/AudioEngine.h"
#include "framework/LocaleManager.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/bosses/BossEffect.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/data/DivPointInfo.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/ObjBoardFlyEffect.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "platform/AnalyticsKit.h"
#include "platform/OnlineParams.h"

namespace Corvale {

namespace {

// Rows: chapters 1 to 8; columns: min(node / 3, 16).
const int kGoalMin[8][17] = {
    {1, 1, 1, 2, 2, 2, 2, 3, 3, 2, 2, 3, 3, 3, 3, 4, 4}, {3, 2, 3, 3, 3, 3, 4, 4, 5, 5, 4, 5, 5, 5, 5, 5, 5},
    {4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5}, {3, 3, 3, 4, 4, 4, 4, 5, 4, 5, 4, 5, 4, 5, 3, 4, 5},
    {4, 4, 4, 5, 3, 3, 4, 5, 5, 4, 4, 5, 6, 6, 5, 6, 7}, {4, 3, 4, 4, 5, 4, 5, 5, 6, 5, 5, 6, 6, 7, 7, 8, 8},
    {4, 3, 4, 4, 5, 4, 5, 5, 6, 5, 5, 6, 6, 7, 7, 8, 8}, {4, 3, 4, 4, 5, 4, 5, 5, 6, 5, 5, 6, 6, 7, 7, 8, 8}};
// Same layout as kGoalMin. Each cell must be at least as large as its partner there, since
// getStageObjNum draws between the two. Chapter 1, column 0 gives 1 to 2.
const int kGoalMax[8][17] = {
    {2, 3, 3, 3, 4, 3, 4, 4, 4, 4, 5, 5, 6, 7, 6, 5, 7}, {4, 4, 4, 5, 4, 5, 5, 6, 6, 7, 7, 7, 7, 6, 7, 7, 8},
    {4, 5, 5, 6, 6, 7, 6, 7, 7, 7, 6, 7, 6, 7, 7, 7, 8}, {4, 5, 6, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8},
    {4, 5, 6, 6, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9}, {5, 6, 6, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9},
    {5, 6, 6, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9}, {5, 6, 6, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9}};
// Stages needed to win, by the same rows and columns. As in the two goal tables, the last three
// rows are equal.
const int kStages[8][17] = {{2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7},
                            {3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11},
                            {4, 5, 6, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 12, 13, 13, 14},
                            {5, 6, 7, 7, 8, 9, 10, 10, 11, 11, 12, 12, 13, 14, 15, 16, 17},
                            {6, 7, 8, 9, 10, 11, 12, 12, 13, 14, 14, 15, 16, 16, 17, 18, 19},
                            {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18, 19, 20},
                            {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18, 19, 20},
                            {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18, 19, 20}};

constexpr int kSoundGoalBoard = 500;

// The stored chapter and node as table indices: the row clamped into 1 to 8
// (logged), a negative node read as 0.
void tableCell(int chapter, int node, int& row, int& column) {
  if (chapter < 1 || chapter > 8) {
    ENGINE_LOG_WARNING("stage tables: chapter %d is outside 1 to 8; clamped", chapter);
    chapter = std::max(1, std::min(8, chapter));
  }
  row = chapter - 1;
  // Three nodes share a column: nodes 0 to 2 read column 0, node 7 reads column 2, and from node
  // 48 on it stays at 16, the last one.
  column = std::min(std::max(node, 0) / 3, 16);
}

int language() { return PlayerRecord::isAvalible() ? PlayerRecord::getInstance().language : 0; }

}  // namespace

// Language 1 shows the tag itself and 2 its localized string. Other values take the name from the
// picture table, singular for exactly 1, so a count of 0 reads as plural.
std::string GameWorld::goalDisplayName(const std::string& tag, int count) {
  switch (language()) {
    case 1: return tag;
    case 2: return LocaleManager::getLocalizedString(tag);
    default: {
      const PicInfoManager* table = PicInfoManager::getSingletonPtr();
      const LocaleInfo& info = table != nullptr ? table->getLocaleInfo(tag) : LocaleInfo::NULLLocaleInfo;
      return count == 1 ? info.singularName : info.pluralName;
    }
  }
}

// A count below 1 closes the slot but leaves its old texts standing; updateGoalLabel with blank
// set clears them. The frame is not told here either, so the caller has to refresh it.
void GameWorld::setObjective(int slot, const std::string& tag, int remaining) {
  if (slot < 0 || slot >= kMaxGoals) return;
  m_goals[slot] = std::make_pair(tag, remaining);
  if (remaining >= 1) {
    m_goalNames[slot] = goalDisplayName(tag, remaining);
    m_goalCountTexts[slot] = std::to_string(remaining);
  }
}

// Gives the lowest slot with nothing left to find, or -1 if all are open. The count alone decides,
// as a finished goal keeps its tag.
int GameWorld::getEmptyObjectiveId() const {
  for (int i = 0; i < kMaxGoals; ++i)
    if (m_goals[i].second < 1) return i;
  return -1;
}

// Compares tags only, so a finished goal is still found until its slot is filled again.
int GameWorld::_getObjectiveId(const std::string& tag) const {
  for (int i = 0; i < kMaxGoals; ++i)
    if (m_goals[i].first == tag) return i;
  return -1;
}

// A tag without names in the picture table cannot be shown as a goal, so getRandomObjective passes
// it over.
bool GameWorld::isValidObj(const std::string& tag) const {
  const PicInfoManager* table = PicInfoManager::getSingletonPtr();
  return table != nullptr && !table->getLocaleInfo(tag).isNULL();
}

int GameWorld::_getObjectiveCount() const {
  int open = 0;
  for (const auto& goal : m_goals)
    if (goal.second > 0) ++open;
  return open;
}

// Blanking wipes only the slot's texts, not the goal in m_goals. The frame then gets the texts of
// all slots together, which is why callers without blank simply pass slot 0.
void GameWorld::updateGoalLabel(bool blank, int slot) {
  if (blank && slot >= 0 && slot < kMaxGoals) {
    m_goalNames[slot].clear();
    m_goalCountTexts[slot].clear();
  }
  if (m_gameFrame == nullptr) return;
  m_gameFrame->setGoal(std::vector<std::string>(m_goalCountTexts, m_goalCountTexts + kMaxGoals),
                       std::vector<std::string>(m_goalNames, m_goalNames + kMaxGoals));
}

void GameWorld::makeGoalBoardBoundence(int slot) {
  if (m_levelType != 8 && m_gameFrame != nullptr) m_gameFrame->makeGoalBoardBoundence(slot);
}

// Short levels open at most half their stages at once: maxStage 5 draws from 1 to 2, and 3 or less
// gives 1. From 7 stages on it is 3.
int GameWorld::_getStartObjectives(int maxStage) {
  if (maxStage < 7) return getRandomInt(1, maxStage < 2 ? 1 : maxStage / 2);
  return 3;
}

// Story goals take precedence in all types but 6, and type 1 draws no goals. Otherwise up to count
// goals are drawn into free slots; the loop stops early when tags, slots or valid tags run out,
// and keeps the goals drawn so far.
void GameWorld::getRandomObjective(bool, int count) {
  StoryManager* story = StoryManager::getSingletonPtr();
  Story* entry = story != nullptr ? story->getCurrentGoal() : nullptr;
  if (entry != nullptr && m_levelType != 6) {
    openStoryGoals(entry);
    return;
  }
  if (m_levelType == 1) return;
  std::string text;
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += "\n";
    if (m_tagCounts.empty()) {
      ENGINE_LOG_INFO("Empty tags!");
      break;
    }
    const int slot = getEmptyObjectiveId();
    if (slot == -1) {
      ENGINE_LOG_WARNING("goals: no empty slot for a new goal; no more goals open");
      break;
    }
    // Cleared before the draw, so that a slot for which no tag is found does not go on showing the
    // finished goal.
    updateGoalLabel(true, slot);
    // Each tag at most once, from a random start, wrapping.
    const int n = static_cast<int>(m_tagCounts.size());
    auto it = m_tagCounts.begin();
    std::advance(it, getRandomInt(0, n - 1));
    bool found = false;
    for (int visited = 0; visited < n; ++visited) {
      if (!hasObjective(it->first) && isValidObj(it->first)) {
        found = true;
        break;
      }
      // The tags can only be walked in order, so the end wraps to the start. With 5 tags and a
      // start at 3 the visits go 3, 4, 0, 1, 2, and counting them ends the search if nothing fits.
      if (++it == m_tagCounts.end()) it = m_tagCounts.begin();
    }
    if (!found) {
      ENGINE_LOG_WARNING("goals: no valid tag");
      break;
    }
    const std::string tag = it->first;
    ENGINE_LOG_DEBUG("%s", tag.c_str());
    int goalCount = getStageObjNum(it->second);
    // getStageObjNum caps its result at the tag's count; this type asks for one picture whatever
    // that count is.
    if (m_levelType == 7) goalCount = 1;
    m_goals[slot] = std::make_pair(tag, goalCount);
    m_goalNames[slot] = goalDisplayName(tag, goalCount);
    m_goalCountTexts[slot] = std::to_string(goalCount);
    const std::string goalText = engine::formatString("%s x %d", m_goalNames[slot].c_str(), goalCount);
    texts.push_back(goalText);
    text += goalText;
    // Off during the first draw, whose goals go straight to the labels below. Later goals are
    // announced by a board first, and the labels follow in endObjFlyBoard. The text grows with
    // each turn, so the second board of a call lists both goals.
    if (m_goalBoardsOn && m_overlayLayer != nullptr) {
      ObjBoardFlyEffect* board =
          ObjBoardFlyEffect::create(engine::Point(0, spDPhoneSize.height / 2), text, 0);
      board->setObjective(texts);
      board->setDelegate(this);
      // The list holds its own reference, so a board stays alive there even after leaving its
      // layer. endObjFlyBoard or clearNodePointers gives it back.
      board->retain();
      m_goalBoards.push_back(board);
      m_overlayLayer->addChild(board);
      board->playAnimation();
      ENGINE_LOG_DEBUG("board play animation %s", goalText.c_str());
    }
    ENGINE_LOG_INFO("Objective: Find %s", goalText.c_str());
  }
  // From here on new goals get boards. This first set has none, so its texts are sent to the frame
  // now.
  if (!m_goalBoardsOn) {
    m_goalBoardsOn = true;
    updateGoalLabel(false, 0);
  }
}

int GameWorld::getStageObjNum(int tagCount) {
  int count;
  if (m_levelType == 6) {
    // Endless play asks for more as more is found: 10 found draw from 3 to 5, none found from 1 to
    // 2. The upper bound stops at 15 and the lower at 9, so the range never turns round.
    const int n = m_foundCount;
    const int high = std::min((n + 3) / 4 + 2, 15), low = std::min((n + 3) / 5 + 1, 9);
    count = getRandomInt(low, high);
  } else if (m_levelType == 7 || m_levelType == 8) {
    count = 1;
  } else {
    const PlayerRecord* r = PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr;
    int row = 0, column = 0;
    tableCell(r != nullptr ? r->bigLevel : 1, r != nullptr ? r->smallLevel : 0, row, column);
    count = getRandomInt(kGoalMin[row][column], kGoalMax[row][column]);
    namespace P = OnlineParams;
    // The online settings shift the drawn number inside a band of chapters: side maps get more, up
    // to 9, and other levels fewer, down to 1. With a setting of 2, a side map's 8 becomes 9 and
    // an ordinary 2 becomes 1.
    if (r != nullptr && r->divFlag == 1) {
      const int logic = PlayerRecord::getLogicBigLevel();
      if (logic >= AnalyticsKit::getConfigInt(P::kDivObjMinLevel) &&
          logic <= AnalyticsKit::getConfigInt(P::kDivObjMaxLevel))
        count = std::min(count + AnalyticsKit::getConfigInt(P::kDivObjLevelNumber), 9);
    } else {
      const int chapter = r != nullptr ? r->bigLevel : 1;
      if (chapter >= AnalyticsKit::getConfigInt(P::kObjMinLevel) &&
          chapter <= AnalyticsKit::getConfigInt(P::kObjMaxLevel))
        count = std::max(count - AnalyticsKit::getConfigInt(P::kObjLevelNumber), 1);
    }
  }
  // A goal may not ask for more than the tag's count: 6 drawn against a count of 4 gives 4.
  return std::min(count, tagCount);
}

// Chapter 2, node 10 reads row 1, column 3, which is 5 stages.
int GameWorld::computeLevelStage(int chapter, int node) {
  int row = 0, column = 0;
  tableCell(chapter, node, row, column);
  return kStages[row][column];
}

// Fixed numbers for the special types, with 65535 leaving type 6 practically without an end. Other
// levels read the stage table, and without a record they count as chapter 1, node 0.
int GameWorld::computeMaxStage() {
  if (m_levelType == 1) return 1;
  if (m_levelType == 7 || m_levelType == 8) return 30;
  if (m_levelType == 6) return 65535;
  if (!PlayerRecord::isAvalible()) return computeLevelStage(1, 0);
  const PlayerRecord& r = PlayerRecord::getInstance();
  int stages;
  if (r.divFlag == 1) {
    const int id = PlayerRecord::getLogicBigLevel();
    const DivPointInfo* point = DivPointInfo::getByIndex(id);
    if (point == nullptr)
      ENGINE_LOG_WARNING("stages: side map %d has no point record; its number reads 0", id);
    const auto times = r.divTimes.find(id);
    // A side map counts as a later node the more often it is listed in divTimes, up to 10. Map 305
    // with stageLevel 4, small level 2 and an entry of 12 gives 4 + 2 + 10 = 16, which in chapter
    // 3 means 7 stages.
    const int n = (point != nullptr ? point->stageLevel : 0) + PlayerRecord::getLogicSmallLevel() +
                  std::min(times != r.divTimes.end() ? times->second : 0, 10);
    stages = computeLevelStage(id / 100, n);
  } else {
    stages = computeLevelStage(PlayerRecord::getLogicBigLevel(), PlayerRecord::getLogicSmallLevel());
  }
  // After a revive three stages fewer are needed, but at least one: 7 becomes 4 and 2 becomes 1.
  if (r.revived && r.reviveStageCut) stages = std::max(stages - 3, 1);
  return stages;
}

// One picture counts towards every open goal whose tag fits it, so a single find can complete
// several. The result says whether any goal matched.
bool GameWorld::_cmpObjWithGoal(PicObject* picture) {
  const PicInfo* kind = picture != nullptr ? picture->getInfo() : nullptr;
  if (kind == nullptr) return false;
  bool matched = false;
  int completed = 0;
  for (int i = 0; i < kMaxGoals; ++i) {
    auto& goal = m_goals[i];
    if (goal.second <= 0 || !kind->isTagOK(goal.first)) continue;
    --goal.second;
    matched = true;
    ENGINE_LOG_DEBUG("Find %d %s", goal.second, goal.first.c_str());
    m_goalCountTexts[i] = std::to_string(goal.second);
    // The name was built for a larger count, so it changes to the singular when one is left.
    if (goal.second == 1 && language() == 0) m_goalNames[i] = goalDisplayName(goal.first, 1);
    updateGoalLabel(false, 0);
    if (goal.second > 0)
      makeGoalBoardBoundence(i);
    else
      ++completed;
  }
  // Added up, not acted on here; CompleteStage sets the counter back to 0.
  m_pendingStages += completed;
  return matched;
}

// Decides what follows a completed stage: the win, no new goal, or fresh ones. It reads
// m_currentStage without raising it, so the caller must have counted the stage before.
void GameWorld::CompleteStage() {
  m_pendingStages = 0;
  const int open = _getObjectiveCount();
  if (m_currentStage >= m_maxStage) {
    preGameFinish(true);
    return;
  }
  // The goals still open are enough to reach the end. With 5 stages, 3 done and 2 open, a further
  // goal would be one too many.
  if (open + m_currentStage >= m_maxStage) return;
  if (m_levelType == 6 || m_levelType == 7 || m_levelType == 8) {
    getRandomObjective(false, 1);
    return;
  }
  int n = getRandomInt(1, 3 - open);
  // Never more goals than stages left: with 10 stages, 8 done and 1 open, only 1 may be added. The
  // check above makes sure that at least 1 is left.
  n = std::min({n, m_maxStage - m_currentStage - open, 2});
  if (n == 2 && getRandomBoolean(66)) n = 1;
  getRandomObjective(false, n);
  scheduleOnce(&GameWorld::playStageAddCoinEffect, 1.0f);
}

void GameWorld::playStageAddCoinEffect(float) {
  // The level may have ended in the second since this was scheduled; a finished level earns
  // nothing more. A pause does not stop the reward.
  if (m_stage != STAGE_PLAYING && m_stage != STAGE_PAUSED) return;
  if (isTutorial() || !PlayerRecord::isAvalible()) return;
  const PlayerRecord& r = PlayerRecord::getInstance();
  createStageCompleteAddTimeCoin(r.stageAddTime, r.stageAddCoin,
                                 engine::Point(spDPhoneSize.width / 2, spDPhoneSize.height / 2));
  BossRandomAppearManager* bosses = BossRandomAppearManager::getSingletonPtr();
  // Only level type 0 brings random bosses, and -1 means that none appears at this stage.
  if (m_levelType != 0 || bosses == nullptr) return;
  const int id = bosses->getOneAppearedBoss(m_currentStage, m_maxStage);
  if (id == -1) return;
  m_holdAttackCount = true;
  if (const LevelTalkInfoManager* talks = LevelTalkInfoManager::getSingletonPtr())
    changeTalkShow(talks->getBossTalkInfo(id));
  createBossEffectFromFactory(id, false);
  m_randomBossId = id;
  // The factory call may leave no boss behind; only a real one gets mode 0 and a timer from that
  // mode's cool-down.
  if (m_boss != nullptr) {
    m_boss->setBossMode(0);
    m_bossTimer = static_cast<float>(m_boss->getCoolDownTime(0));
  }
}

// Time and coins are booked before the layer is checked, so without a layer only the text is lost.
// That text always stands in the middle of the screen, whatever point is passed.
void GameWorld::createStageCompleteAddTimeCoin(float seconds, int coins, const engine::Point&) {
  addTime(seconds);
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
  if (m_overlayLayer == nullptr) return;
  m_overlayLayer->addChild(
      StageCompleteTimeCoinEffect::create(engine::Point(spDPhoneSize.width / 2, spDPhoneSize.height / 2),
                                          static_cast<int>(seconds), shownCoins(coins)),
      3);
}

void GameWorld::flyObjBoard() {
  if (m_goalBoards.empty()) return;
  AudioEngine::playSound(kSoundGoalBoard);
  ENGINE_LOG_DEBUG("play action mission");
  ENGINE_LOG_DEBUG("play fly obj");
  m_goalBoards.front()->playAnimation();
}

// Effects report their end by name; here only the goal board's end has a consequence.
void GameWorld::endPlayEffect(std::string name) {
  if (name == kObjBoardFlyEffectEnd) endObjFlyBoard();
}

// Takes the oldest board as the one that ended. The labels change only now, so a new goal appears
// in the frame after its board has flown.
void GameWorld::endObjFlyBoard() {
  if (m_goalBoards.empty()) return;
  updateGoalLabel(false, 0);
  ObjBoardFlyEffect* board = m_goalBoards.front();
  // Off the list before it leaves the layer. The list's reference keeps the board alive through
  // removeFromParent, so release has to come last.
  m_goalBoards.erase(m_goalBoards.begin());
  board->removeFromParent();
  board->release();
}

// Showing the task only pauses. Hiding it replays the oldest waiting board and then resumes the
// game.
void GameWorld::showMissionTask(bool show) {
  if (show) {
    pauseGame();
    return;
  }
  if (!m_goalBoards.empty()) {
    AudioEngine::playSound(kSoundGoalBoard);
    m_goalBoards.front()->playAnimation();
  }
  resumeGame();
}

}  // namespace Corvale
