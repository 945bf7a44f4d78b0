#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "framework/PimSingleton.h"

namespace Corvale {

// One map: a story chapter (ids 1 to 8) or a side map (id above 100, its
// chapter id / 100), with its nodes, the walks between them and what each
// node starts.
struct LevelInfo {
  // What a node starts; the level world uses the same values for the modes
  // that are not nodes (6 endless, 7 two players, 8 online VS).
  typedef int LevelType;

  int id = 0;
  int bossIndex = 0;
  int theme = 0;
  std::vector<engine::Point> nodes;
  // paths[i]: node i, the waypoints written between, node i + 1.
  std::vector<std::vector<engine::Point>> paths;
  std::vector<LevelType> levelTypes;
};

// The level table, read once from "map/levelInfo.txt".
//
// Whitespace-separated tokens: per record the id (0 or below ends the
// table), the boss picture number, a theme word, then points "x y type" (x
// and y decimal; type 4 is a waypoint, 6 reads as 0) closed by "x y" with x
// below zero. Reading stops at a word where a number belongs and at the end
// of the data; a record not yet closed is dropped, earlier ones stay. The
// first record of an id wins.
class LevelInfoManager : public Singleton<LevelInfoManager> {
 public:
  static constexpr const char* kFileName = "map/levelInfo.txt";
  // Chapter names by chapter number; locale keys.
  static constexpr int kChapterNameCount = 10;
  static const char* const kChapterNames[kChapterNameCount];

  static LevelInfoManager* init();
  static void destroy();

  // Empties the table and reads `text`; `fileName` names it in warnings.
  void loadFromText(const std::string& text, const std::string& fileName);

  const LevelInfo* getLevelInfo(int id) const;
  // 0 (story level), with a warning, for an unknown id or an index past the
  // nodes: the index comes from the save file.
  LevelInfo::LevelType getLevelType(int id, unsigned index) const;
  // True for an unknown id, a map without nodes, or an index at or past the
  // last node.
  bool isLevelEnd(int id, unsigned index) const;
  // The translated chapter name of the record's story chapter followed by its
  // story level number ("%s%d").
  std::string getLevelNameString() const;

  std::size_t size() const { return m_levels.size(); }

  // The theme number of a theme word; 0 for any other word.
  static int themeOfWord(const std::string& word);

 private:
  LevelInfoManager();

  std::map<int, LevelInfo> m_levels;
};

}  // namespace Corvale
