/*
 * Keeps the mission templates and moves missions from template to running to finished. A random
 * draw copies a template into the running map, progress reports from the game test that copy
 * against its target, and a finished one moves to a queue that is taken from the back when a card
 * is shown. Running missions and the queue are stored as bare ids and rebuilt from the templates,
 * so the template table must be loaded before any saved state. Targets and rewards are computed
 * from the player's level at each call, not fixed when a mission starts.
 */
#include "game/data/MissionManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/FileDataHelper.h"
#include "framework/LocaleManager.h"
#include "framework/RandomHelpers.h"
#include "framework/StringFormat.h"
#include "game/data/DataInit.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionFrame.h"
#include "game/data/SavedRecord.h"
#include "game/data/StoryManager.h"
#include "game/data/TableReader.h"
#include "game/panels/PlayerEditUI.h"
#include "platform/AnalyticsKit.h"
#include "platform/OnlineParams.h"
#include "platform/SocialGameEngine.h"
#include "ui/GameAssistant.h"

namespace Corvale {

// Indexed by progress kind. Some types are fed by two kinds: kinds 7 and 19 both give type 8, and
// kinds 8 and 15 both give type 9. A new kind needs an entry here and a larger kKindCount.
const int MissionManager::kKindToType[kKindCount] = {1,  2,  3,  4,  5,  6, 7,  8,  9,  10,
                                                     11, 12, 13, 14, 15, 9, 10, 12, 13, 8};

namespace {

constexpr const char* kMissionFile = "data/mission_Info.txt";
constexpr int kTypeGambling = 5;
constexpr int kFirstLateType = 14;
constexpr int kLateTypeLevel = 15;

// The integer part, kept inside the int range: the numbers come from a file.
int intPart(double value) {
  // Written as a negated test so that NaN, which fails every comparison, lands here too and
  // becomes 0. Casting NaN or an out-of-range double to int is undefined.
  if (!(value > static_cast<double>(INT_MIN))) return value != value ? 0 : INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

// Rewards step once every ten levels, and the step is cut to an integer before the base is added.
// At level 19 with dt 2.5 and base 10.7 the step is 2 and the reward int(12.7) = 12; a single cut
// at the end would give 13.
int rewardAt(float base, float dt, int playerLevel) {
  const int t = intPart(static_cast<double>(playerLevel / 10) * dt);
  return intPart(static_cast<double>(t) + base);
}

// Without a player record, level 1 stands in, so targets and rewards can still be computed.
int playerLevel() { return PlayerRecord::isAvalible() ? PlayerRecord::getInstance().level : 1; }

// A word outside the table leaves the id as it was.
int talkIdOf(const std::string& word, int current) {
  static const std::pair<const char*, int> kTalks[] = {
      {"single", 17}, {"item", 15}, {"person", 13}, {"level", 11},   {"skill", 9},
      {"friend", 7},  {"multy", 5}, {"coin", 3},    {"gambling", 1},
  };
  for (const auto& talk : kTalks)
    if (word == talk.first) return talk.second;
  return current;
}

bool inTutorial() {
  const StoryManager* story = StoryManager::getSingletonPtr();
  return story != nullptr && story->getMode() == STORY_MODE_TUTORIAL;
}

// Ids 3 and 7 give "3,7", and no ids give an empty text; loadCompletedQueue splits the same form.
std::string joinIds(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    if (!text.empty()) text += ',';
    text += std::to_string(id);
  }
  return text;
}

}  // namespace

// The id becomes 0, not the -1 that marks "no mission". As the texts stay, a record in the file
// that gives no title keeps the one before it.
void Mission::reset() {
  missionID = 0;
  talkId = 0;
  possible = 0.0f;
  maxLevel = 0;
  paramBase = 0.0f;
  paramDt = 0.0f;
  ParamFlag = 0;
  rewardCoinBase = 0.0f;
  rewardCoinDt = 0.0f;
  rewardExpBase = 0.0f;
  rewardExpDt = 0.0f;
}

// The level is capped, unlike in the rewards. At level 37 with maxLevel 20, paramDt 5 and
// paramBase 10, the target is 2 * 5 + 10 = 20. A maxLevel below 10 leaves just the base.
int Mission::targetAt(int level) const {
  const int m = std::min(level, maxLevel) / 10;
  return intPart(static_cast<double>(m) * paramDt + paramBase);
}

int Mission::rewardCoinAt(int level) const { return rewardAt(rewardCoinBase, rewardCoinDt, level); }

int Mission::rewardExpAt(int level) const { return rewardAt(rewardExpBase, rewardExpDt, level); }

bool Mission::isFinishAt(int value, int level) const {
  switch (ParamFlag) {
    case 0: return value <= targetAt(level);
    case 1: return value >= targetAt(level);
    default: return false;
  }
}

int Mission::toRewardCoin() const { return rewardCoinAt(playerLevel()); }

int Mission::toRewardExp() const { return rewardExpAt(playerLevel()); }

bool Mission::isFinish(int value) const { return isFinishAt(value, playerLevel()); }

std::string Mission::toTitleString() const {
  ENGINE_LOG_INFO("mission  is %s", title.c_str());
  return LocaleManager::getLocalizedString(title);
}

std::string Mission::toDescriptionString() const {
  return formatFromData(LocaleManager::getLocalizedString(description), {targetAt(playerLevel())},
                        "mission description");
}

MissionManager* MissionManager::init() {
  if (MissionManager* existing = getSingletonPtr()) return existing;
  return new MissionManager();
}

void MissionManager::destroy() { delete getSingletonPtr(); }

// The file is a run of word and value pairs in which "description" closes a record, so it has to
// come last in each. Reading stops at "End", at the end of the data or at a bad number, and the
// records closed before that are kept.
bool MissionManager::loadMissionInfoFromFile() {
  // A missing table is empty without a message.
  if (!engine::FileUtils::getInstance()->isFileExist(kMissionFile)) return false;
  const FileBuffer file = getFileData(kMissionFile);
  if (file.empty()) return false;
  TableReader reader(file.toString());
  Mission mission;
  mission.reset();
  int record = 1;
  bool open = false;
  std::string word;
  while (reader.readToken(word) && word != "End") {
    std::string value;
    TableReader::IntResult result = TableReader::IntResult::Ok;
    if (word == "missionID" || word == "maxLevel" || word == "ParamFlag") {
      int* field = word == "missionID"  ? &mission.missionID
                   : word == "maxLevel" ? &mission.maxLevel
                                        : &mission.ParamFlag;
      result = reader.readInt(*field, &value);
    } else if (word == "possible" || word == "paramBase" || word == "paramDt" || word == "rewardCoinBase" ||
               word == "rewardCoinDt" || word == "rewardExpBase" || word == "rewardExpDt") {
      // Both arrays must keep the same order, as the index found in one is used in the other. The
      // condition above admits just these seven words, so the search cannot miss.
      float* const fields[] = {&mission.possible,       &mission.paramBase,    &mission.paramDt,
                               &mission.rewardCoinBase, &mission.rewardCoinDt, &mission.rewardExpBase,
                               &mission.rewardExpDt};
      static const char* const names[] = {"possible",     "paramBase",     "paramDt",    "rewardCoinBase",
                                          "rewardCoinDt", "rewardExpBase", "rewardExpDt"};
      const std::size_t i = std::find(std::begin(names), std::end(names), word) - std::begin(names);
      result = reader.readFloat(*fields[i], &value);
    } else if (word == "talkId" || word == "title" || word == "description") {
      if (!reader.readToken(value)) break;
      if (word == "talkId") {
        mission.talkId = talkIdOf(value, mission.talkId);
      } else {
        // Each text is read as one token, with underscores in place of its spaces.
        replaceString(value, '_', ' ');
        (word == "title" ? mission.title : mission.description) = value;
      }
    } else {
      // Just the word is skipped. Its value is read next as a word of its own and, unless it
      // happens to be a known one, is skipped with a second warning.
      ENGINE_LOG_WARNING("%s: record %d: unknown word \"%s\" is skipped", kMissionFile, record, word.c_str());
      continue;
    }
    if (result == TableReader::IntResult::End) break;
    if (result == TableReader::IntResult::NotANumber) {
      TableReader::warnNotANumber(kMissionFile, record, value);
      // The bad number has had its warning, so the one for an unclosed record is held back.
      open = false;
      break;
    }
    open = true;
    if (word == "description") {
      m_templates.push_back(mission);
      // emplace keeps the first record of an id. A repeated id is still in m_templates and can be
      // drawn, but lookups by id return the first.
      m_templateMap.emplace(mission.missionID, mission);
      mission.reset();
      open = false;
      ++record;
    }
  }
  if (open)
    ENGINE_LOG_WARNING("%s: record %d is not closed by a description; it is dropped", kMissionFile, record);
  return true;
}

// The limit is tested before the draw, so a full set uses up no random number.
bool MissionManager::shouldGenerateMission() {
  if (static_cast<int>(m_active.size()) >= kMaxActive) return false;
  return getRandomInt(1, 100) < missionShowPer;
}

// One template is drawn, each with the same chance; "possible" plays no part. A refused draw is
// not repeated, so the call may start nothing even when other templates would qualify.
Mission MissionManager::generateMission() {
  Mission none;
  if (!shouldGenerateMission() || m_templates.empty()) return none;
  Mission mission =
      m_templates[static_cast<std::size_t>(getRandomInt(0, static_cast<int>(m_templates.size()) - 1))];
  const int type = mission.missionID;
  // Types 14 and 15 wait until the player reaches level 15.
  if (type >= kFirstLateType && type <= kFirstLateType + 1 && playerLevel() < kLateTypeLevel) return none;
  if (type == kTypeGambling &&
      (AnalyticsKit::getConfigInt(OnlineParams::kGamblingNew) == 0 || s_isLockGambling))
    return none;
  if (hasMission(type)) return none;
  if (!addMission(mission)) return none;
  // Done after the mission is really running. Each call acts just on its own type: kind 4 clears
  // the gambling count for type 5, kind 6 the bought items for type 7, so their progress counts
  // from the start of the mission.
  resetMissionParam(mission, 4);
  resetMissionParam(mission, 6);
  return mission;
}

// The value is compared with the target as it is; nothing is added up here, so callers report a
// total, not a step.
bool MissionManager::checkMission(int kind, int value) {
  if (kind < 0 || kind >= kKindCount) {
    ENGINE_LOG_WARNING("checkMission: kind %d is outside 0 to %d", kind, kKindCount - 1);
    return false;
  }
  const int type = kKindToType[kind];
  if (m_active.empty() || inTutorial()) return false;
  const auto found = m_active.find(type);
  if (found == m_active.end() || !found->second.isFinish(value)) return false;
  // Copied to the queue before the erase, which ends the life of the entry that "found" points to.
  m_completed.push_back(found->second);
  m_active.erase(found);
  // Stored before the panel and the achievements are touched, so the finished mission is already
  // on record if the game stops there.
  storeCompletedQueue();
  notifyMissionChanged();
  int n = 0;
  achivementConfigAdd(ConfigKeys::kCompeleMission, n);
  // Tested from the highest step down, so one achievement is named per call: 25 gives
  // "grp.finishMission20", and a count of 1 gives none.
  const char* achievement = n > 100  ? "grp.finishMission100"
                            : n > 20 ? "grp.finishMission20"
                            : n > 1  ? "grp.finishMission1"
                                     : nullptr;
  if (achievement != nullptr)
    if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(achievement);
  if (SocialGameEngine* social = SocialGameEngine::getSingletonPtr())
    social->setHighScore(n, "grp.MissionComplete");
  return true;
}

// Points into the map: adding other missions leaves it valid, but finishing or removing this one,
// or loading a save, does not.
const Mission* MissionManager::getMissionByType(int type) const {
  const auto found = m_active.find(type);
  return found == m_active.end() ? nullptr : &found->second;
}

const Mission* MissionManager::getMissionInfoByType(int type) const {
  const auto found = m_templateMap.find(type);
  return found == m_templateMap.end() ? nullptr : &found->second;
}

// Refuses the "no mission" id and a type already running. The limit of kMaxActive is not tested
// here but in shouldGenerateMission.
bool MissionManager::addMission(const Mission& mission) {
  if (mission.missionID == -1 || hasMission(mission.missionID)) return false;
  m_active.emplace(mission.missionID, mission);
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().notifyRecordChange(10);
  AnalyticsKit::logEventAttribs("Get_Mission",
                                {{"Type", createStringFromFormat("%d", mission.missionID)},
                                 {"Param", createStringFromFormat("%f", mission.paramBase)},
                                 {"Exp", createStringFromFormat("%d", mission.toRewardExp())},
                                 {"Coin", createStringFromFormat("%d", mission.toRewardCoin())}});
  return true;
}

// The panel is refreshed only if something was removed. Finished missions waiting for a card are
// not affected.
bool MissionManager::removeMission(int type) {
  if (m_active.erase(type) == 0) return false;
  notifyMissionChanged();
  return true;
}

// Does nothing unless the mission has the type that this kind advances, so a caller may try
// several kinds in a row.
void MissionManager::resetMissionParam(const Mission& mission, int kind) {
  if (kind < 0 || kind >= kKindCount || mission.missionID != kKindToType[kind]) return;
  switch (kind) {
    case 4: achivementConfigReset(ConfigKeys::kTurnGamblingTimes); break;
    case 6: achivementConfigReset(ConfigKeys::kItemsBought); break;
    case 8: achivementConfigReset(ConfigKeys::kMultyPlay); break;
    default: break;
  }
}

int MissionManager::getCompleteMissionTypeID() {
  if (m_completed.empty()) return -1;
  const int id = m_completed.back().missionID;
  m_completed.pop_back();
  // The shorter queue is stored at once, so a restart does not bring the same card back.
  storeCompletedQueue();
  return id;
}

bool MissionManager::showMissionComplete(engine::Node* node, int, MissionFrameDelegate* delegate) {
  if (node == nullptr || m_completed.empty()) return false;
  MissionFrame* card = MissionFrame::create(getCompleteMissionTypeID(), true);
  if (card == nullptr) return false;
  // The order matters: create clears the listener, so it is set afterwards, and the stamp starts
  // once the card is in its parent.
  card->setDelegate(delegate);
  card->addToParent(node, kCardZOrder);
  card->play();
  return true;
}

void MissionManager::notifyMissionChanged() {
  PlayerEditUI* panel = PlayerEditUI::getInstance();
  panel->setMissionUI();
  // Gives back the reference taken by getInstance above.
  panel->release();
}

// Ids without a template are merged with the running ones: kept 40 with running 3 and 7 is written
// as 3, 7, 40. m_tail goes out as it was read.
void MissionManager::saveToOctStream(OctetsStream& stream) const {
  std::vector<int> ids = m_keptActive;
  for (const auto& entry : m_active) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  SavedRecord::encodeMissions(stream, ids, m_tail);
}

void MissionManager::loadFromOctStream(const OctetsStream& stream) {
  std::vector<int> ids;
  int tail = 0;
  // Decoded into locals first, because it may throw; the members are cleared only after it has
  // succeeded.
  SavedRecord::decodeMissions(stream, ids, tail);
  m_active.clear();
  m_keptActive.clear();
  for (int id : ids) {
    const Mission* found = getMissionInfoByType(id);
    if (found == nullptr) {
      ENGINE_LOG_WARNING("save file: mission %d has no template; it is kept as stored", id);
      m_keptActive.push_back(id);
    } else {
      // A running mission comes back as a copy of the present template, so changed numbers in the
      // table apply to old saves too. A repeated id is taken once.
      m_active.emplace(id, *found);
    }
  }
  m_tail = tail;
  loadCompletedQueue();
}

// Kept ids are written first, then the queue in its own order, so the newest stays last and is
// still the first to be shown.
void MissionManager::storeCompletedQueue() const {
  std::vector<int> ids = m_keptCompleted;
  for (const Mission& mission : m_completed) ids.push_back(mission.missionID);
  saveConfigString(ConfigKeys::kPendingMissionCards, joinIds(ids));
}

// With no template for 40, "3,40,7" queues 3 and 7 and keeps 40; the next store writes "40,3,7".
void MissionManager::loadCompletedQueue() {
  m_completed.clear();
  m_keptCompleted.clear();
  const std::string text = getConfigString(ConfigKeys::kPendingMissionCards);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    // The last id has no comma after it. Start then moves past the end of the text, which ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    int id = 0;
    bool clamped = false;
    // A clamped number is refused as well, since it is no longer the id that was written.
    if (!parseLeadingInt(part, id, clamped) || clamped) {
      ENGINE_LOG_WARNING("%s: \"%s\" is no mission id; it is dropped", ConfigKeys::kPendingMissionCards,
                         part.c_str());
      continue;
    }
    if (const Mission* found = getMissionInfoByType(id)) {
      m_completed.push_back(*found);
    } else {
      ENGINE_LOG_WARNING("%s: mission %d has no template; it is kept as stored",
                         ConfigKeys::kPendingMissionCards, id);
      m_keptCompleted.push_back(id);
    }
  }
}

}  // namespace Corvale
