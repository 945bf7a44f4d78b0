#pragma once

#include <map>
#include <string>

#include "framework/PimSingleton.h"
#include "game/data/GameAcitivity.h"

namespace Corvale {

// Activity switches, set by GameAcitivityManager::isCheckActivityLast from the
// running activity: coins earned in play doubled, experience of results doubled,
// restart and revive without a heart.
extern bool s_doubleCoin;
extern bool s_doubleExp;
extern bool s_noCostRestart;

// The timed activity of the online parameters: takes it once per run, feeds
// it progress, holds its reward and remembers finished activities in the
// config store so that each pays once.
class GameAcitivityManager : public Singleton<GameAcitivityManager> {
 public:
  // The manager, created (and loaded from the store) on first use.
  static GameAcitivityManager* init();
  // Saves and deletes the manager.
  static void destroy();

  // Once per run.
  void getAcitivityFromNet();
  // True when this report finished the activity (its reward is then pending).
  bool isFinishActivity(int type, int value);
  // Sets s_doubleCoin, s_doubleExp and s_noCostRestart from the running
  // activity; true when one of them is on.
  bool isCheckActivityLast();
  // Whether an activity of that type runs now.
  bool isCheckActivityLast(int type);
  // The pending reward, which is then taken; "" when none is pending.
  std::string getCurrentReward();

  bool isGetReward() const { return m_rewardPending; }
  bool getAlreadyComplete() const { return m_alreadyComplete; }
  int getCurrentActivityType() const { return m_current.m_type; }
  const std::string& getCurrentActivityTitle() const { return m_current.m_title; }
  const std::string& getCurrentActivityDescription() const { return m_current.m_description; }
  const std::string& getCurrentActivityReward() const { return m_current.m_reward; }

  // Today is on or after the day's date (hours and minutes are not compared).
  // A day that does not parse counts as come, with a log line.
  static bool isTimeOut(const std::string& day);

  void load();
  void save() const;
  void computeReward() {}

  // Finished activities by id, as the store keeps them.
  const std::map<std::string, GameAcitivity>& history() const { return m_history; }

 private:
  GameAcitivityManager();
  ~GameAcitivityManager();

  bool hasCurrent() const { return !m_current.m_id.empty(); }
  bool inHistory() const { return m_history.count(m_current.m_id) != 0; }
  void storeInHistory();

  bool m_fetched = false;
  std::map<std::string, GameAcitivity> m_history;
  GameAcitivity m_current;
  bool m_rewardPending = false;
  bool m_alreadyComplete = false;
};

}  // namespace Corvale
