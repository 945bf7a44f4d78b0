#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/OctetsStream.h"
#include "framework/PimSingleton.h"

namespace engine {
class Node;
}

namespace Corvale {

class MissionFrameDelegate;

// A mission template, or a running mission (a copy of its template). Targets
// and rewards follow the player's level whenever they are asked for.
class Mission {
 public:
  // Zeroes the eleven numbers; the two texts stay.
  void reset();

  // The target at a player level: int(min(level, maxLevel) / 10 * paramDt + paramBase).
  int targetAt(int playerLevel) const;
  // int(int(level / 10 * dt) + base), the level not capped.
  int rewardCoinAt(int playerLevel) const;
  int rewardExpAt(int playerLevel) const;
  // ParamFlag 0: done at or below the target; 1: at or above; other: never.
  bool isFinishAt(int value, int playerLevel) const;

  // The same at the player's level.
  int toRewardCoin() const;
  int toRewardExp() const;
  bool isFinish(int value) const;
  std::string toTitleString() const;
  // The translated description with the target in its "%d".
  std::string toDescriptionString() const;

  int missionID = -1;
  int talkId = 0;
  float possible = 0.0f;
  int maxLevel = 0;
  float paramBase = 0.0f;
  float paramDt = 0.0f;
  int ParamFlag = 0;
  float rewardCoinBase = 0.0f;
  float rewardCoinDt = 0.0f;
  float rewardExpBase = 0.0f;
  float rewardExpDt = 0.0f;
  std::string title;
  std::string description;
};

// The side missions: templates from "data/mission_Info.txt", at most four
// running, progress reports from the whole game, and the finished missions
// waiting for their card. The running ones are saved with the record; the
// waiting ones in the config store, so a kill before the card keeps them.
class MissionManager : public Singleton<MissionManager> {
 public:
  static constexpr int kMaxActive = 4;
  static constexpr int kKindCount = 20;
  // The mission type each progress kind advances.
  static const int kKindToType[kKindCount];

  static MissionManager* init();
  static void destroy();

  // Appends the file's records to the templates; false for a missing or empty file.
  bool loadMissionInfoFromFile();
  const std::vector<Mission>& getTemplates() const { return m_templates; }

  // A newly started mission, or one with id -1.
  Mission generateMission();
  bool shouldGenerateMission();
  // True when the report finished the running mission of the kind's type.
  bool checkMission(int kind, int value);

  bool hasMission(int type) const { return m_active.count(type) != 0; }
  const Mission* getMissionByType(int type) const;
  const Mission* getMissionInfoByType(int type) const;
  bool addMission(const Mission& mission);
  bool removeMission(int type);
  void resetMissionParam(const Mission& mission, int kind);
  std::map<int, Mission> getCurrentMissionSet() const { return m_active; }

  // Takes the latest finished mission off the queue: its id, or -1.
  int getCompleteMissionTypeID();
  static constexpr int kCardZOrder = 12;
  // Takes the latest finished mission off the queue and shows its completion
  // card, stamped, on `node` at z 12; false when none waits.
  bool showMissionComplete(engine::Node* node, int unused, MissionFrameDelegate* delegate);
  // The finished missions waiting for a card, oldest first.
  const std::vector<Mission>& getCompletedQueue() const { return m_completed; }

  // The profile panel's mission lines.
  static void notifyMissionChanged();

  // Count, the ids ascending, the kept int.
  void saveToOctStream(OctetsStream& stream) const;
  // Throws on a short read or a bad count; nothing changes then. Also reads
  // the waiting queue back from the config store.
  void loadFromOctStream(const OctetsStream& stream);

 private:
  MissionManager() = default;
  ~MissionManager() = default;

  void storeCompletedQueue() const;
  void loadCompletedQueue();

  int m_tail = 0;
  std::vector<Mission> m_templates;
  std::map<int, Mission> m_templateMap;
  std::vector<Mission> m_completed;
  std::map<int, Mission> m_active;
  // Stored ids whose template is missing: kept as read and written back, so
  // a package that brings the template back finds the progress intact.
  std::vector<int> m_keptActive;
  std::vector<int> m_keptCompleted;
};

}  // namespace Corvale
