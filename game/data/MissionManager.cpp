#include "game/data/MissionManager.h"

#include <algorithm>

#include "game/data/SavedRecord.h"

namespace Corvale {

MissionManager* MissionManager::init() {
  if (MissionManager* existing = getSingletonPtr()) return existing;
  return new MissionManager();
}

void MissionManager::destroy() { delete getSingletonPtr(); }

bool MissionManager::loadMissionInfoFromFile() { return false; }

void MissionManager::checkMission(int kind, int value) { m_checkCalls.emplace_back(kind, value); }

void MissionManager::saveToOctStream(OctetsStream& stream) const {
  std::vector<int> ids = m_ids;
  std::sort(ids.begin(), ids.end());
  SavedRecord::encodeMissions(stream, ids, m_tail);
}

void MissionManager::loadFromOctStream(const OctetsStream& stream) {
  std::vector<int> ids;
  int tail = 0;
  SavedRecord::decodeMissions(stream, ids, tail);
  m_ids = std::move(ids);
  m_tail = tail;
}

void MissionManager::setStored(std::vector<int> ids, int tail) {
  m_ids = std::move(ids);
  m_tail = tail;
}

}  // namespace Corvale
