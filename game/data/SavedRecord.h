#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/OctetsStream.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

// The fields of the save stream, decoded apart from the live record so that
// a damaged file never leaves a half-read record. Items in stream order:
//  1 name; 2 seven ints; 3 seven u32; 4 two bools; 5 five ints; 6 five bools;
//  7 language; 8 medals; 9 deviceId; 10 skills; 11 characters; 12 missions
//  (ids, then one int); 13 chapterProgress; 14 nine statistics;
//  15 extensionMap in ascending byte-wise key order.
class SavedRecord {
 public:
  std::string name;
  int iconId = 0, level = 0, exp = 0, bigLevel = 0, smallLevel = 0, chapterScore = 0, totalLevelTime = 0;
  uint32_t coins = 0, eyeNum = 0, cleanNum = 0, timeNum = 0, bombNum = 0, rebornNum = 0, spinNum = 0;
  bool musicOn = false, effectsOn = false;
  int endlessBestScore = 0, winStreak = 0, reservedInt = 0, guideStep = 0, bubbleBestScore = 0;
  bool reservedFlag = false, isNewPlayer = false, offerTutorial = false, showNewbieHint = false,
       showBubbleHelp = false;
  int language = 0;
  std::vector<int> medals;
  std::string deviceId;
  std::vector<PlayerSkillInfo> skills;
  std::vector<int> characters;
  std::vector<int> missionIds;
  int missionTail = 0;
  std::vector<int> chapterProgress;
  int playGameCount = 0, foundPicCount = 0, specialClickCount = 0, doublePlayCount = 0, eyeUseCount = 0,
      boxOpenCount = 0, winCount = 0, endlessPlayCount = 0, clockUseCount = 0;
  // A repeated key keeps its first value.
  std::map<std::string, std::string> extensionMap;

  bool operator==(const SavedRecord& o) const;
  bool operator!=(const SavedRecord& o) const { return !(*this == o); }

  void encode(OctetsStream& stream) const;
  // Throws ProtocolException on a short read or a count that is negative or
  // larger than the bytes left can hold.
  void decode(const OctetsStream& stream);

  // Item 12 alone: the count, the ids, then the kept int.
  static void encodeMissions(OctetsStream& stream, const std::vector<int>& ids, int tail);
  static void decodeMissions(const OctetsStream& stream, std::vector<int>& ids, int& tail);
};

}  // namespace Corvale
