#pragma once

#include <map>
#include <string>

namespace Corvale {

// One side map: its points on the story map, the level its stages build on,
// its opening conditions and its rewards.
//
// "divPointInfo.txt": per record a line of six ints (id, mapX, mapY, gateX,
// gateY, stageLevel; the rest of the line is skipped), then four whole lines:
// a note, unlockConditions, rewardImage, rewardText. An id of 0 or below ends
// the table.
class DivPointInfo {
 public:
  static constexpr const char* kFileName = "divPointInfo.txt";

  int id = 0;
  int mapX = 0;
  int mapY = 0;
  int gateX = 0;
  int gateY = 0;
  int stageLevel = 0;
  // Kept, not read.
  std::string note;
  std::string unlockConditions;
  std::string rewardImage;
  std::string rewardText;

  // Empties the table and reads the file of the player's language.
  static void load();
  static void loadFromText(const std::string& text, const std::string& fileName);
  static void add(const DivPointInfo& info);
  static const DivPointInfo* getByIndex(int id);
  // The reward string of a finished level of side map `id` with count n.
  static std::string getRewardStrByIndex(int id, int n);

  static std::map<int, DivPointInfo> m_dataMap;
};

}  // namespace Corvale
