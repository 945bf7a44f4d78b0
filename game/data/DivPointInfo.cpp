/*
 * Reads the side-map table into one static map keyed by id and answers lookups from it. Loading
 * replaces the whole table and has to come before the lookups, which otherwise find nothing; the
 * reward string also depends on the player record.
 */
#include "game/data/DivPointInfo.h"

#include "framework/StringFormat.h"
#include "game/data/PlayerRecord.h"
#include "game/data/TableReader.h"

namespace Corvale {

std::map<int, DivPointInfo> DivPointInfo::m_dataMap;

void DivPointInfo::load() {
  std::string path;
  const std::string text = TableReader::readLocalizedTable(kFileName, path);
  loadFromText(text, path);
}

void DivPointInfo::loadFromText(const std::string& text, const std::string& fileName) {
  // Frees the old records, so a pointer from getByIndex must not be kept across a load.
  m_dataMap.clear();
  TableReader reader(text);
  for (int record = 1;; ++record) {
    DivPointInfo info;
    int* const numbers[] = {&info.id, &info.mapX, &info.mapY, &info.gateX, &info.gateY, &info.stageLevel};
    for (int* number : numbers) {
      if (!reader.readIntField(*number, fileName, record)) return;
    }
    std::string rest;
    reader.readLine(rest);
    if (info.id <= 0) return;
    std::string* const lines[] = {&info.note, &info.unlockConditions, &info.rewardImage, &info.rewardText};
    for (std::string* line : lines) {
      // A record cut off here is dropped; those added before it stay.
      if (!reader.readLine(*line)) return;
    }
    add(info);
  }
}

// emplace leaves an existing id alone: of two records with the same id, the first wins.
void DivPointInfo::add(const DivPointInfo& info) { m_dataMap.emplace(info.id, info); }

const DivPointInfo* DivPointInfo::getByIndex(int id) {
  const auto found = m_dataMap.find(id);
  return found == m_dataMap.end() ? nullptr : &found->second;
}

std::string DivPointInfo::getRewardStrByIndex(int id, int n) {
  PlayerRecord& record = PlayerRecord::getInstance();
  const int plays = record.divTimes[id];
  if (plays == 0 && record.divBigLevel == 103) {
    const DivPointInfo* info = getByIndex(id);
    if (info != nullptr) return info->rewardText;
  }
  return createStringFromFormat("Eye_%d+Clear_%d+Time_%d+Restart_%d+End", n, n, n, n);
}

}  // namespace Corvale
