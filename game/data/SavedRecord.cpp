/*
 * Writes a player's save data to a byte stream, reads it back and compares two copies. encode and
 * decode walk the same fields in the same order, and nothing in the stream names them, so a field
 * added, dropped or moved in one must change the same way in the other, and streams already
 * written keep the old order. Lists carry a leading count, which readStreamCount checks before
 * memory is taken for them. decode overwrites fields as it goes, so after an exception the object
 * holds a mix of new and old values.
 */
#include "game/data/SavedRecord.h"

#include <tuple>

#include "game/data/StreamCount.h"

namespace Corvale {

namespace {

// The count goes first because decodeInts sizes its vector from it; {7, 9} becomes 2, 7, 9 and an
// empty list a lone 0.
void encodeInts(OctetsStream& stream, const std::vector<int>& list) {
  stream << static_cast<int>(list.size());
  for (int value : list) stream << value;
}

// The 4 is the number of bytes one element takes, so a count the rest of the stream cannot hold is
// refused before the vector is allocated.
std::vector<int> decodeInts(const OctetsStream& stream) {
  std::vector<int> list(static_cast<std::size_t>(readStreamCount(stream, 4)));
  for (int& value : list) stream >> value;
  return list;
}

}  // namespace

bool SavedRecord::operator==(const SavedRecord& o) const {
  // std::tie compares through references, so no string or vector is copied; a field left out of
  // this list would differ unnoticed.
  auto fields = [](const SavedRecord& r) {
    return std::tie(r.name, r.iconId, r.level, r.exp, r.bigLevel, r.smallLevel, r.chapterScore,
                    r.totalLevelTime, r.coins, r.eyeNum, r.cleanNum, r.timeNum, r.bombNum, r.rebornNum,
                    r.spinNum, r.musicOn, r.effectsOn, r.endlessBestScore, r.winStreak, r.reservedInt,
                    r.guideStep, r.bubbleBestScore, r.reservedFlag, r.isNewPlayer, r.offerTutorial,
                    r.showNewbieHint, r.showBubbleHelp, r.language, r.medals, r.deviceId, r.skills,
                    r.characters, r.missionIds, r.missionTail, r.chapterProgress, r.playGameCount,
                    r.foundPicCount, r.specialClickCount, r.doublePlayCount, r.eyeUseCount, r.boxOpenCount,
                    r.winCount, r.endlessPlayCount, r.clockUseCount, r.extensionMap);
  };
  return fields(*this) == fields(o);
}

void SavedRecord::encode(OctetsStream& s) const {
  s << name;
  s << iconId << level << exp << bigLevel << smallLevel << chapterScore << totalLevelTime;
  s << coins << eyeNum << cleanNum << timeNum << bombNum << rebornNum << spinNum;
  s << musicOn << effectsOn;
  s << endlessBestScore << winStreak << reservedInt << guideStep << bubbleBestScore;
  s << reservedFlag << isNewPlayer << offerTutorial << showNewbieHint << showBubbleHelp;
  s << language;
  encodeInts(s, medals);
  s << deviceId;
  s << static_cast<int>(skills.size());
  for (const PlayerSkillInfo& skill : skills) s << skill.id << skill.level;
  encodeInts(s, characters);
  encodeMissions(s, missionIds, missionTail);
  encodeInts(s, chapterProgress);
  s << playGameCount << foundPicCount << specialClickCount << doublePlayCount << eyeUseCount << boxOpenCount
    << winCount << endlessPlayCount << clockUseCount;
  s << static_cast<int>(extensionMap.size());
  for (const auto& entry : extensionMap) s << entry.first << entry.second;
}

void SavedRecord::decode(const OctetsStream& s) {
  s >> name;
  s >> iconId >> level >> exp >> bigLevel >> smallLevel >> chapterScore >> totalLevelTime;
  s >> coins >> eyeNum >> cleanNum >> timeNum >> bombNum >> rebornNum >> spinNum;
  s >> musicOn >> effectsOn;
  s >> endlessBestScore >> winStreak >> reservedInt >> guideStep >> bubbleBestScore;
  s >> reservedFlag >> isNewPlayer >> offerTutorial >> showNewbieHint >> showBubbleHelp;
  s >> language;
  medals = decodeInts(s);
  s >> deviceId;
  skills.clear();
  // A skill is two ints, 8 bytes: with 20 bytes left after the count, a count of 3 is refused and
  // 2 passes.
  const int skillCount = readStreamCount(s, 8);
  skills.reserve(static_cast<std::size_t>(skillCount));
  for (int i = 0; i < skillCount; ++i) {
    int id = 0;
    int skillLevel = 0;
    s >> id >> skillLevel;
    skills.emplace_back(id, skillLevel);
  }
  characters = decodeInts(s);
  decodeMissions(s, missionIds, missionTail);
  chapterProgress = decodeInts(s);
  s >> playGameCount >> foundPicCount >> specialClickCount >> doublePlayCount >> eyeUseCount >>
      boxOpenCount >> winCount >> endlessPlayCount >> clockUseCount;
  // emplace below does not overwrite, so entries left from an earlier decode would win over the
  // stream's.
  extensionMap.clear();
  // A pair is two lengths at least.
  const int pairCount = readStreamCount(s, 8);
  for (int i = 0; i < pairCount; ++i) {
    std::string key;
    std::string value;
    s >> key >> value;
    extensionMap.emplace(std::move(key), std::move(value));
  }
}

void SavedRecord::encodeMissions(OctetsStream& stream, const std::vector<int>& ids, int tail) {
  encodeInts(stream, ids);
  stream << tail;
}

void SavedRecord::decodeMissions(const OctetsStream& stream, std::vector<int>& ids, int& tail) {
  ids = decodeInts(stream);
  stream >> tail;
}

}  // namespace Corvale
