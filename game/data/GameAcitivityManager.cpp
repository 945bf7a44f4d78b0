/*
 * Runs one timed activity from offer to reward and keeps its state in the config store. The
 * constructor loads what the last run saved, getAcitivityFromNet may replace it with the online
 * offer, and progress reports then go to the current activity until it finishes or its end day
 * comes. Both ways out put it in the history, and an id found there gets no further progress. A
 * finished activity leaves a pending reward that getCurrentReward hands out once.
 */
#include "game/data/GameAcitivityManager.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "platform/AnalyticsKit.h"

namespace Corvale {

bool s_doubleCoin = false;
bool s_doubleExp = false;
bool s_noCostRestart = false;

namespace {

// More history entries than this are a damaged store, not a history.
constexpr int kMaxHistory = 1000;

struct Day {
  int year = 0, month = 0, day = 0;
  bool operator<=(const Day& other) const {
    return std::tie(year, month, day) <= std::tie(other.year, other.month, other.day);
  }
};

// "%4d:%2d:%2d:%2d:%2d": all five numbers, each in its range.
bool parseDay(const std::string& text, Day& out) {
  int hour = 0, minute = 0;
  char rest = 0;
  // The trailing %c catches text after the minute: "2024:5:1:0:0" converts five fields and passes,
  // "2024:5:1:0:0x" converts six and is refused.
  if (std::sscanf(text.c_str(), "%d:%d:%d:%d:%d%c", &out.year, &out.month, &out.day, &hour, &minute, &rest) !=
      5)
    return false;
  return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31 && hour >= 0 && hour <= 23 &&
         minute >= 0 && minute <= 59;
}

Day today() {
  Day now;
  int hour, minute, second;
  GetNowTime(now.year, now.month, now.day, hour, minute, second);
  return now;
}

std::string entryKey(const char* format, int index) { return engine::formatString(format, index); }

}  // namespace

GameAcitivityManager* GameAcitivityManager::init() {
  if (GameAcitivityManager* existing = getSingletonPtr()) return existing;
  return new GameAcitivityManager();
}

// The destructor saves, so deleting the manager is also what writes its state; without a manager
// this does nothing.
void GameAcitivityManager::destroy() { delete getSingletonPtr(); }

GameAcitivityManager::GameAcitivityManager() { load(); }

GameAcitivityManager::~GameAcitivityManager() { save(); }

bool GameAcitivityManager::isTimeOut(const std::string& day) {
  Day parsed;
  if (!parseDay(day, parsed)) {
    ENGINE_LOG_WARNING("activity: day \"%s\" is not year:month:day:hour:minute, taken as ended", day.c_str());
    return true;
  }
  // The day itself counts as come. For an end day this means that an activity ending on 10 May
  // last runs on 9 May, whatever hour the text gives.
  return parsed <= today();
}

// An id already stored keeps its first entry, so storing the same activity again is harmless to
// the history.
void GameAcitivityManager::storeInHistory() { m_history.emplace(m_current.m_id, m_current); }

void GameAcitivityManager::getAcitivityFromNet() {
  if (m_fetched) return;
  const std::string start = AnalyticsKit::getConfigString(OnlineParams::kAcitivityStartDay2);
  const std::string end = AnalyticsKit::getConfigString(OnlineParams::kAcitivityEndDay2);
  const bool offered = !start.empty() || !end.empty();
  Day unused;
  const bool daysParse = parseDay(start, unused) && parseDay(end, unused);
  if (offered && !daysParse) {
    ENGINE_LOG_WARNING("activity: online days \"%s\" to \"%s\" do not parse, the activity is not taken",
                       start.c_str(), end.c_str());
  }
  // Taken only when the start day has come and the end day has not. Otherwise m_current stays as
  // load() left it, so an activity from the last run can go on.
  if (offered && daysParse && isTimeOut(start) && !isTimeOut(end)) {
    GameAcitivity taken;
    taken.m_startDay = start;
    taken.m_endDay = end;
    taken.m_title = AnalyticsKit::getConfigString(OnlineParams::kAcitivityTitle);
    taken.m_description = AnalyticsKit::getConfigString(OnlineParams::kAcitivityDescription);
    taken.m_typeText = AnalyticsKit::getConfigString(OnlineParams::kAcitivityType);
    taken.m_reward = AnalyticsKit::getConfigString(OnlineParams::kAcitivityReward);
    taken.parseParamFromNet(taken.m_typeText);
    // Built from the days, the type and the thresholds, so it must follow parseParamFromNet. The
    // same online parameters give the same id in each run, which is how the history recognises an
    // activity that was already finished.
    taken.m_id = taken.parseID();
    m_current = taken;
    if (m_current.m_type == 3) saveConfigInt(ConfigKeys::kActivityShareCount, 0);
    if (m_current.m_type == 12) saveConfigInt(ConfigKeys::kActivityGameCount, 0);
  }
  if (hasCurrent() && inHistory()) m_alreadyComplete = true;
  if (hasCurrent() && daysParse && isTimeOut(end)) {
    storeInHistory();
    m_alreadyComplete = true;
  }
  m_fetched = true;
}

// The history is asked first, so a finished activity cannot set the reward pending a second time.
// An activity whose end day has come goes into the history without a reward, even if this report
// would have finished it.
bool GameAcitivityManager::isFinishActivity(int type, int value) {
  if (!hasCurrent() || inHistory()) return false;
  if (isTimeOut(m_current.m_endDay)) {
    storeInHistory();
    return false;
  }
  if (!m_current.finish(type, value)) return false;
  m_rewardPending = true;
  storeInHistory();
  return true;
}

bool GameAcitivityManager::isCheckActivityLast(int type) {
  if (!hasCurrent() || inHistory()) return false;
  if (isTimeOut(m_current.m_endDay)) {
    storeInHistory();
    return false;
  }
  // A plain question only for types 8 to 11, which finish() answers without touching counter or
  // thresholds. For type 3 or 12 the call would count as a progress report.
  return m_current.finish(type, 0);
}

bool GameAcitivityManager::isCheckActivityLast() {
  // Every switch is set on every call, so none stays on from an earlier activity.
  s_doubleCoin = isCheckActivityLast(8);
  // finish() compares with the one m_type, so at most one of the three switches comes out true.
  s_doubleExp = isCheckActivityLast(9);
  s_noCostRestart = isCheckActivityLast(10);
  return s_doubleCoin || s_doubleExp || s_noCostRestart;
}

// The flag is cleared before save(), so the store already says "taken" when the reward text is
// returned. A second call gives "" until another activity finishes.
std::string GameAcitivityManager::getCurrentReward() {
  if (!m_rewardPending) return "";
  m_rewardPending = false;
  m_alreadyComplete = true;
  save();
  return m_current.m_reward;
}

void GameAcitivityManager::load() {
  m_rewardPending = getConfigInt(ConfigKeys::kActivityRewardPending) != 0;
  m_current = GameAcitivity();
  m_current.m_startDay = getConfigString(ConfigKeys::kActivityField0);
  m_current.m_endDay = getConfigString(ConfigKeys::kActivityField1);
  m_current.m_title = getConfigString(ConfigKeys::kActivityField2);
  m_current.m_description = getConfigString(ConfigKeys::kActivityField3);
  m_current.m_reward = getConfigString(ConfigKeys::kActivityField4);
  m_current.m_type = getConfigInt(ConfigKeys::kActivityField5);
  m_current.m_typeText = getConfigString(ConfigKeys::kActivityField6);
  m_current.m_id = getConfigString(ConfigKeys::kActivityField7);
  // Thresholds are not stored themselves: they are rebuilt from the type text, so the list is
  // whole again after a restart, including those passed earlier. This also overwrites the m_type
  // read above.
  m_current.parseParamFromNet(m_current.m_typeText);

  m_history.clear();
  const int stored = getConfigInt(ConfigKeys::kActivityCount);
  if (stored > kMaxHistory)
    ENGINE_LOG_WARNING("activity: %d history entries stored, reading the first %d", stored, kMaxHistory);
  // A negative count becomes 0 and reads no entries.
  const int count = std::clamp(stored, 0, kMaxHistory);
  for (int i = 0; i < count; ++i) {
    GameAcitivity entry;
    entry.m_id = getConfigString(entryKey(ConfigKeys::kActivityIdFormat, i));
    // An empty id means "no activity" to hasCurrent(), so such an entry could never match a
    // current one.
    if (entry.m_id.empty()) {
      ENGINE_LOG_WARNING("activity: history entry %d has no id, skipped", i);
      continue;
    }
    entry.m_title = getConfigString(entryKey(ConfigKeys::kActivityTitleFormat, i));
    entry.m_type = getConfigInt(entryKey(ConfigKeys::kActivityTypeFormat, i));
    entry.m_reward = getConfigString(entryKey(ConfigKeys::kActivityRewardFormat, i));
    entry.m_description = getConfigString(entryKey(ConfigKeys::kActivityDescriptionFormat, i));
    entry.m_endDay = getConfigString(entryKey(ConfigKeys::kActivityEndDayFormat, i));
    entry.m_startDay = getConfigString(entryKey(ConfigKeys::kActivityStartDayFormat, i));
    m_history.emplace(entry.m_id, entry);
  }
}

void GameAcitivityManager::save() const {
  saveConfigInt(ConfigKeys::kActivityRewardPending, m_rewardPending ? 1 : 0);
  saveConfigString(ConfigKeys::kActivityField0, m_current.m_startDay);
  saveConfigString(ConfigKeys::kActivityField1, m_current.m_endDay);
  saveConfigString(ConfigKeys::kActivityField2, m_current.m_title);
  saveConfigString(ConfigKeys::kActivityField3, m_current.m_description);
  saveConfigString(ConfigKeys::kActivityField4, m_current.m_reward);
  saveConfigInt(ConfigKeys::kActivityField5, m_current.m_type);
  saveConfigString(ConfigKeys::kActivityField6, m_current.m_typeText);
  saveConfigString(ConfigKeys::kActivityField7, m_current.m_id);
  saveConfigInt(ConfigKeys::kActivityCount, static_cast<int>(m_history.size()));
  int i = 0;
  // Entries are numbered afresh from 0 in id order on each save, so an index does not belong to
  // one activity for good. Keys left above the new count are not read, since load() stops at the
  // stored count.
  for (const auto& [id, entry] : m_history) {
    saveConfigString(entryKey(ConfigKeys::kActivityTitleFormat, i), entry.m_title);
    saveConfigInt(entryKey(ConfigKeys::kActivityTypeFormat, i), entry.m_type);
    saveConfigString(entryKey(ConfigKeys::kActivityRewardFormat, i), entry.m_reward);
    saveConfigString(entryKey(ConfigKeys::kActivityDescriptionFormat, i), entry.m_description);
    saveConfigString(entryKey(ConfigKeys::kActivityEndDayFormat, i), entry.m_endDay);
    saveConfigString(entryKey(ConfigKeys::kActivityStartDayFormat, i), entry.m_startDay);
    saveConfigString(entryKey(ConfigKeys::kActivityIdFormat, i), id);
    ++i;
  }
}

}  // namespace Corvale
