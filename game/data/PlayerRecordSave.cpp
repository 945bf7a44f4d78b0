// The record's save file and the values it keeps in the config store.
#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/DamagedFile.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "framework/StringFormat.h"
#include "game/data/ByteHelper.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SaveFile.h"
#include "game/data/SavedRecord.h"

namespace Corvale {

namespace {

constexpr const char* kLanguageKey = "language";
// With kSideMapsPerChapter this fixes the ids loadDiv reads: 8 chapters of 3 maps give 24 ids,
// from 101 to 803.
constexpr int kSideMapChapters = 8;
constexpr int kSideMapsPerChapter = 3;

// Why a non-empty save file cannot be taken, or null when it decodes into
// `saved` (`trailing`: bytes left after the last item).
const char* decodeSaveFile(const std::vector<unsigned char>& bytes, SavedRecord& saved,
                           std::size_t& trailing) {
  std::vector<unsigned char> plainBytes;
  // unscramble returns null on success, so a non-null reason ends the decode here and is passed
  // straight to the caller's log line.
  if (const char* why = SaveFile::unscramble(bytes, plainBytes)) return why;
  // Built at its exact size; growing an Octets would double to the next power of two.
  const OctetsStream stream(Octets(plainBytes.data(), plainBytes.size()));
  // A decode that throws may leave `saved` half filled, so the caller must drop it whenever a
  // reason comes back.
  try {
    saved.decode(stream);
  } catch (const ProtocolException&) {
    return "a read comes up short or a count does not fit";
  }
  // Leftover bytes are not a failure; the count goes back so that the caller can warn and still
  // take the record.
  trailing = stream.bytesLeft();
  return nullptr;
}

}  // namespace

// Clears the new-player flag, builds the whole stream in memory and only then touches the disk.
// The result of writeToFile is not passed on, so a caller that must know whether the save reached
// the disk has to use writeToFile itself.
void PlayerRecord::save() {
  isNewPlayer = false;
  OctetsStream stream;
  writeStream(stream);
  writeToFile(stream);
}

// The order matters: the language goes into the extension map first, because captureSaved copies
// that map. Swapped, the file would carry the language of the save before.
void PlayerRecord::writeStream(OctetsStream& stream) {
  saveToExtensionMap();
  captureSaved().encode(stream);
}

// Scrambles the stream, replaces the file through SaveFile::replace and remembers the bytes
// written. Returns false with the record unsaved when there is no document directory or the
// replacement fails.
bool PlayerRecord::writeToFile(OctetsStream& stream) {
  const std::string dir = getUserDocDirectory();
  if (dir.empty()) {
    ENGINE_LOG_ERROR("save file: no document directory; the record is not saved");
    return false;
  }
  const Octets& plain = stream;
  std::vector<unsigned char> scrambled = SaveFile::scramble(plain.begin(), plain.size());
  const SaveFile::Paths paths = {getUserDocFileName(kSaveFileName), getUserDocFileName(kBackupFileName),
                                 getUserDocFileName(kTempFileName), getUserDocFileName(kBackupTempFileName)};
  // A player.rd that did not load is never rotated: the backup stays the
  // previous good save.
  if (!SaveFile::replace(paths, scrambled, m_savedFile.empty() ? nullptr : &m_savedFile)) return false;
  // Updated only after the replacement succeeded, so m_savedFile keeps matching what is on disk.
  // The next save hands these bytes over as the backup.
  m_savedFile = std::move(scrambled);
  return true;
}

// The flag is only raised here; a load that succeeds clears it in commitSaved.
void PlayerRecord::load() {
  if (!loadFromDocuments()) isNewPlayer = true;
}

// Tries the main file, then the backup, and commits the first one that decodes. False means that
// neither could be taken, and the record's fields are then left as they were.
bool PlayerRecord::loadFromDocuments() {
  if (getUserDocDirectory().empty()) {
    ENGINE_LOG_ERROR("save file: no document directory; nothing is loaded");
    return false;
  }
  // Forgets the bytes of an earlier load or save; they are set again only if the main file itself
  // loads below.
  m_savedFile.clear();
  for (const char* fileName : {kSaveFileName, kBackupFileName}) {
    const std::string path = getUserDocFileName(fileName);
    std::vector<unsigned char> bytes;
    int error = 0;
    const SaveFile::ReadResult result = SaveFile::read(path, bytes, error);
    // A file that did not load is kept aside, never left where the next save
    // would replace it: an error that lasted through the read's tries, a file
    // that is not a regular one, or one that does not decode.
    std::string damage = SaveFile::whyUnusable(result, error);
    // Fresh for each file, so items decoded from a damaged main file cannot leak into the backup's
    // record.
    SavedRecord saved;
    std::size_t trailing = 0;
    if (result == SaveFile::ReadResult::Read) {
      // Read whole is not enough: the bytes must also unscramble and decode, or the file counts as
      // damaged.
      if (const char* why = decodeSaveFile(bytes, saved, trailing)) damage = why;
    } else if (damage.empty()) {
      // A missing or empty file is no damage: it is passed over without a log line and nothing is
      // moved aside.
      continue;
    }
    if (!damage.empty()) {
      std::string aside;
      if (engine::moveDamagedFileAside(path, aside)) {
        ENGINE_LOG_ERROR("save file: %s is damaged (%s); kept as %s", path.c_str(), damage.c_str(),
                         aside.c_str());
      } else {
        ENGINE_LOG_ERROR("save file: %s is damaged (%s) and cannot be moved aside", path.c_str(),
                         damage.c_str());
      }
      continue;
    }
    if (trailing > 0) {
      ENGINE_LOG_WARNING("save file: %s has %zu bytes after its last item; they are ignored", path.c_str(),
                         trailing);
    }
    // Reached only after a complete decode, so a damaged file never changes part of the live
    // record.
    commitSaved(saved);
    // After a load from the backup m_savedFile stays empty. The next save then passes no previous
    // bytes, and the backup that has just proved good is not overwritten.
    if (std::strcmp(fileName, kSaveFileName) == 0) m_savedFile = std::move(bytes);
    return true;
  }
  return false;
}

// Copies the live record field by field into the form that encodes to the file. A field added here
// needs its counterpart in commitSaved, or it will be stored and never restored.
SavedRecord PlayerRecord::captureSaved() const {
  SavedRecord s;
  s.name = name;
  s.iconId = iconId;
  s.level = level;
  s.exp = exp;
  s.bigLevel = bigLevel;
  s.smallLevel = smallLevel;
  s.chapterScore = chapterScore;
  s.totalLevelTime = totalLevelTime;
  s.coins = coins;
  s.eyeNum = eyeNum;
  s.cleanNum = cleanNum;
  s.timeNum = timeNum;
  s.bombNum = bombNum;
  s.rebornNum = rebornNum;
  s.spinNum = spinNum;
  s.musicOn = musicOn;
  s.effectsOn = effectsOn;
  s.endlessBestScore = endlessBestScore;
  s.winStreak = winStreak;
  s.reservedInt = reservedInt;
  s.guideStep = guideStep;
  s.bubbleBestScore = bubbleBestScore;
  s.reservedFlag = reservedFlag;
  // Always stored false: a file that exists means the player is not new.
  s.isNewPlayer = false;
  s.offerTutorial = offerTutorial;
  s.showNewbieHint = showNewbieHint;
  s.showBubbleHelp = showBubbleHelp;
  s.language = language;
  s.medals = medals;
  s.deviceId = deviceId;
  s.skills = skills;
  s.characters = characters;
  // The manager writes its own stream, which decodeMissions splits into ids and a tail;
  // commitSaved joins the two again with encodeMissions. With no manager, both stay as SavedRecord
  // sets them up.
  if (const MissionManager* missions = MissionManager::getSingletonPtr()) {
    OctetsStream part;
    missions->saveToOctStream(part);
    SavedRecord::decodeMissions(part, s.missionIds, s.missionTail);
  }
  s.chapterProgress = chapterProgress;
  s.playGameCount = playGameCount;
  s.foundPicCount = foundPicCount;
  s.specialClickCount = specialClickCount;
  s.doublePlayCount = doublePlayCount;
  s.eyeUseCount = eyeUseCount;
  s.boxOpenCount = boxOpenCount;
  s.winCount = winCount;
  s.endlessPlayCount = endlessPlayCount;
  s.clockUseCount = clockUseCount;
  s.extensionMap = extensionMap;
  return s;
}

// The reverse of captureSaved, with repairs on the way: short medal lists are filled up, repeated
// skills merged and an empty chapter list opened. It expects a record that decoded completely,
// since it checks for no errors itself.
void PlayerRecord::commitSaved(const SavedRecord& s) {
  name = s.name;
  iconId = s.iconId;
  level = s.level;
  exp = s.exp;
  bigLevel = s.bigLevel;
  smallLevel = s.smallLevel;
  chapterScore = s.chapterScore;
  totalLevelTime = s.totalLevelTime;
  coins = s.coins;
  eyeNum = s.eyeNum;
  cleanNum = s.cleanNum;
  timeNum = s.timeNum;
  bombNum = s.bombNum;
  rebornNum = s.rebornNum;
  spinNum = s.spinNum;
  musicOn = s.musicOn;
  effectsOn = s.effectsOn;
  endlessBestScore = s.endlessBestScore;
  winStreak = s.winStreak;
  reservedInt = s.reservedInt;
  guideStep = s.guideStep;
  bubbleBestScore = s.bubbleBestScore;
  reservedFlag = s.reservedFlag;
  isNewPlayer = false;
  offerTutorial = s.offerTutorial;
  showNewbieHint = s.showNewbieHint;
  showBubbleHelp = s.showBubbleHelp;
  // Item 7 is dropped: the language comes from the extension map.
  medals = s.medals;
  while (medals.size() < static_cast<std::size_t>(kChapterCount)) medals.push_back(MEDAL_NONE);
  deviceId = s.deviceId;
  // A repeated skill keeps its higher level; ascending ids.
  std::map<int, int> byId;
  for (const PlayerSkillInfo& skill : s.skills) {
    auto placed = byId.emplace(skill.id, skill.level);
    // emplace leaves an existing entry alone and reports false, so the higher level is chosen by
    // hand. Skill 4 stored at levels 3 and 5 ends up once, at level 5.
    if (!placed.second) placed.first->second = std::max(placed.first->second, skill.level);
  }
  skills.clear();
  for (const auto& entry : byId) skills.emplace_back(entry.first, entry.second);
  characters = s.characters;
  if (MissionManager* missions = MissionManager::getSingletonPtr()) {
    // The manager's own file is loaded before the saved stream is applied to it; keep the two
    // calls in this order.
    missions->loadMissionInfoFromFile();
    OctetsStream part;
    SavedRecord::encodeMissions(part, s.missionIds, s.missionTail);
    missions->loadFromOctStream(part);
  } else if (!s.missionIds.empty()) {
    ENGINE_LOG_WARNING("save file: no mission manager; %zu stored missions are not taken",
                       s.missionIds.size());
  }
  chapterProgress = s.chapterProgress;
  // Chapter 1 is always open.
  if (chapterProgress.empty()) chapterProgress.push_back(1);
  playGameCount = s.playGameCount;
  foundPicCount = s.foundPicCount;
  specialClickCount = s.specialClickCount;
  doublePlayCount = s.doublePlayCount;
  eyeUseCount = s.eyeUseCount;
  boxOpenCount = s.boxOpenCount;
  winCount = s.winCount;
  endlessPlayCount = s.endlessPlayCount;
  clockUseCount = s.clockUseCount;
  extensionMap = s.extensionMap;
  // Must follow the assignment of extensionMap, as the language is looked up in the map just
  // restored.
  loadFromExtensionMap();
  // Runs last because it looks at the final chapter list, including the entry added when the saved
  // one was empty.
  checkNewLevel();
}

void PlayerRecord::saveToExtensionMap() { saveIntForKey(kLanguageKey, language); }

void PlayerRecord::loadFromExtensionMap() { language = loadIntForKey(kLanguageKey); }

// Opens the next chapter once the last open one has moved past its first level. One call adds at
// most one chapter.
void PlayerRecord::checkNewLevel() {
  if (chapterProgress.empty()) return;
  ENGINE_LOG_DEBUG("stageLevel %d", chapterProgress.back());
  // The size test stops the list at 8 entries. With {5} the last value is above 1 and the list
  // becomes {5, 1}; a second call changes nothing, because the last value is now 1.
  if (chapterProgress.size() <= 7 && chapterProgress.back() > 1) chapterProgress.push_back(1);
}

// Reads the side map state from the config store, apart from the save file. A stored 0 counts as
// not set for chapter and level, which then start at 101 and 1.
void PlayerRecord::loadDiv() {
  divFlag = getConfigInt(ConfigKeys::kInSideMap);
  divBigLevel = getConfigInt(ConfigKeys::kSideMapChapter);
  if (divBigLevel == 0) divBigLevel = 101;
  divSmallLevel = getConfigInt(ConfigKeys::kSideMapLevel);
  if (divSmallLevel == 0) divSmallLevel = 1;
  divTimes.clear();
  for (int chapter = 1; chapter <= kSideMapChapters; ++chapter) {
    for (int map = 1; map <= kSideMapsPerChapter; ++map) {
      // Chapter 3, map 2 gives 302, which serves both as the key in divTimes and as the number in
      // the config key.
      const int id = chapter * 100 + map;
      divTimes[id] = getConfigInt(createStringFromFormat(ConfigKeys::kSideMapTimesFormat, id));
    }
  }
}

// Stores the flag and the position only; the counts in divTimes are not written here.
void PlayerRecord::saveDiv() {
  saveConfigInt(ConfigKeys::kInSideMap, divFlag);
  saveConfigInt(ConfigKeys::kSideMapChapter, divBigLevel);
  saveConfigInt(ConfigKeys::kSideMapLevel, divSmallLevel);
}

// Goes back to the same start values that loadDiv falls back to, and stores them at once. divTimes
// is left as it is.
void PlayerRecord::delDiv() {
  divFlag = 0;
  divBigLevel = 101;
  divSmallLevel = 1;
  saveDiv();
}

void PlayerRecord::loadMulti() {
  vsWins = getConfigInt(ConfigKeys::kVsWins);
  vsPoints = getConfigInt(ConfigKeys::kVsPoints);
  vsExp = getConfigInt(ConfigKeys::kVsExp);
  vsLevel = getConfigInt(ConfigKeys::kVsLevel);
}

void PlayerRecord::saveMulti() {
  saveConfigInt(ConfigKeys::kVsWins, vsWins);
  saveConfigInt(ConfigKeys::kVsPoints, vsPoints);
  saveConfigInt(ConfigKeys::kVsExp, vsExp);
  saveConfigInt(ConfigKeys::kVsLevel, vsLevel);
}

// A stored countdown of zero or less is replaced by the full rebornCDTime, so the value is never
// taken over as already run out.
void PlayerRecord::loadRebornTime() {
  rebornCountdown = getConfigInt(ConfigKeys::kRebornCountdown);
  if (rebornCountdown <= 0) rebornCountdown = rebornCDTime;
}

void PlayerRecord::saveRebornTime() { saveConfigInt(ConfigKeys::kRebornCountdown, rebornCountdown); }

void PlayerRecord::loadSocialData() {
  bindRewardGiven = getConfigInt(ConfigKeys::kBindRewardGiven);
  gemNum = getConfigInt(ConfigKeys::kGiftChips);
}

}  // namespace Corvale
