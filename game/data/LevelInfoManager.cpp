/*
 * Parses the map table into LevelInfo records kept by id and answers questions about their nodes.
 * The constructor hands the file's text to loadFromText, which fills m_levels; the getters only
 * read that map. getLevelType and isLevelEnd both go through getLevelInfo, so an unknown id
 * reaches them as null and gets a default answer instead of an error.
 */
#include "game/data/LevelInfoManager.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/FileDataHelper.h"
#include "framework/LocaleManager.h"
#include "framework/StringFormat.h"
#include "game/data/PlayerRecord.h"
#include "game/data/TableReader.h"

namespace Corvale {

namespace {

constexpr LevelInfo::LevelType kWaypoint = 4;
constexpr LevelInfo::LevelType kReadAsStoryLevel = 6;

}  // namespace

const char* const LevelInfoManager::kChapterNames[kChapterNameCount] = {
    "Endless Mode", "Fairy Tale",       "Fantasy Drift", "Space Odyssey", "Enthusiasm desert",
    "City Desire",  "Enchanted Forest", "Wild West",     "Love Story",    "So Young",
};

LevelInfoManager::LevelInfoManager() {
  // A missing table stays empty without a message.
  if (!engine::FileUtils::getInstance()->isFileExist(kFileName)) return;
  loadFromText(getFileData(kFileName).toString(), kFileName);
}

LevelInfoManager* LevelInfoManager::init() {
  if (LevelInfoManager* existing = getSingletonPtr()) return existing;
  return new LevelInfoManager();
}

void LevelInfoManager::destroy() { delete getSingletonPtr(); }

int LevelInfoManager::themeOfWord(const std::string& word) {
  static const char* const s_words[] = {"Egypt", "Ocean",  "Universe", "Fairy",
                                        "City",  "Forest", "West",     "Love"};
  for (int i = 0; i < 8; ++i) {
    // The array order is the numbering: "Ocean" at index 1 gives 2 and "Love" gives 8, which
    // leaves 0 free for unknown words. Reordering the words renumbers the themes, and a ninth word
    // also needs the loop bound raised.
    if (word == s_words[i]) return i + 1;
  }
  return 0;
}

void LevelInfoManager::loadFromText(const std::string& text, const std::string& fileName) {
  m_levels.clear();
  TableReader reader(text);
  int record = 0;
  // False ends the table: a word that is no number gets the reader's warning,
  // a record cut by the end of the data a line of its own.
  auto accept = [&](TableReader::IntResult result, const std::string& word, int id) {
    if (result == TableReader::IntResult::Ok) return true;
    if (result == TableReader::IntResult::NotANumber) {
      TableReader::warnNotANumber(fileName, id, word);
    } else {
      ENGINE_LOG_WARNING("%s: map %d is cut short by the end of the data and is dropped", fileName.c_str(),
                         id);
    }
    return false;
  };
  std::string word;
  // word is passed on by reference, so accept sees the token just read, whichever argument is
  // evaluated first.
  auto decimal = [&](float& out, int id) { return accept(reader.readFloat(out, &word), word, id); };
  auto integer = [&](int& out, int id) { return accept(reader.readInt(out, &word), word, id); };

  while (true) {
    ++record;
    // Built locally and put into m_levels only after the closing point, so a return halfway leaves
    // no partial map behind.
    LevelInfo info;
    // The id itself has no map yet: a bad id names the record's place.
    switch (reader.readInt(info.id, &word)) {
      case TableReader::IntResult::Ok: break;
      case TableReader::IntResult::End: return;
      case TableReader::IntResult::NotANumber: TableReader::warnNotANumber(fileName, record, word); return;
    }
    if (info.id <= 0) return;
    if (!integer(info.bossIndex, info.id)) return;
    std::string themeWord;
    if (!reader.readToken(themeWord)) {
      accept(TableReader::IntResult::End, themeWord, info.id);
      return;
    }
    info.theme = themeOfWord(themeWord);

    // The points since the last node, that node included. For node A, waypoint W, node B the walk
    // is {A, W, B} when B is reached; it becomes paths[0] and the next walk starts as {B}.
    std::vector<engine::Point> walk;
    while (true) {
      engine::Point point;
      if (!decimal(point.x, info.id) || !decimal(point.y, info.id)) return;
      // y was read along with the negative x, so the next token is the following record's id.
      if (point.x < 0) break;
      LevelInfo::LevelType type = 0;
      if (!integer(type, info.id)) return;
      if (type == kReadAsStoryLevel) type = 0;
      walk.push_back(point);
      // A waypoint gets no entry in nodes or levelTypes, which keeps those two the same length and
      // their indexes matched.
      if (type == kWaypoint) continue;
      if (!info.nodes.empty()) {
        info.paths.push_back(walk);
        walk.assign(1, point);
      }
      info.nodes.push_back(point);
      info.levelTypes.push_back(type);
    }
    m_levels.emplace(info.id, std::move(info));
  }
}

const LevelInfo* LevelInfoManager::getLevelInfo(int id) const {
  const auto found = m_levels.find(id);
  // Points into m_levels, so it is valid only until the next loadFromText.
  return found == m_levels.end() ? nullptr : &found->second;
}

LevelInfo::LevelType LevelInfoManager::getLevelType(int id, unsigned index) const {
  const LevelInfo* info = getLevelInfo(id);
  if (info == nullptr || index >= info->levelTypes.size()) {
    ENGINE_LOG_WARNING("level table: no node %u on map %d; a story level is used", index, id);
    return 0;
  }
  return info->levelTypes[index];
}

bool LevelInfoManager::isLevelEnd(int id, unsigned index) const {
  const LevelInfo* info = getLevelInfo(id);
  if (info == nullptr || info->nodes.empty()) return true;
  // With three nodes, index 2 and above is the end. The empty check has to come first: size() is
  // unsigned, and 0 - 1 would wrap to a huge value.
  return index >= info->nodes.size() - 1;
}

std::string LevelInfoManager::getLevelNameString() const {
  const PlayerRecord& record = PlayerRecord::getInstance();
  std::string chapter;
  if (record.bigLevel >= 0 && record.bigLevel < kChapterNameCount) {
    // bigLevel 3 with smallLevel 5 looks up "Space Odyssey" and appends 5. A chapter out of range
    // leaves only the number.
    chapter = LocaleManager::getLocalizedString(kChapterNames[record.bigLevel]);
  } else {
    ENGINE_LOG_WARNING("level table: chapter %d has no name", record.bigLevel);
  }
  return chapter + std::to_string(record.smallLevel);
}

}  // namespace Corvale
