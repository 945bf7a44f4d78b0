#pragma once

#include <utility>
#include <vector>

#include "framework/OctetsStream.h"
#include "framework/PimSingleton.h"

namespace Corvale {

// Stand-in until the missions land: no templates and no progress; the save
// file's mission part (ids, then one int) is kept as read and written back,
// so a round trip loses nothing.
class MissionManager : public Singleton<MissionManager> {
 public:
  static MissionManager* init();
  static void destroy();

  // No mission file yet: false.
  bool loadMissionInfoFromFile();
  // Does nothing yet.
  void checkMission(int kind, int value);

  // The ids in ascending order, then the kept int.
  void saveToOctStream(OctetsStream& stream) const;
  // Throws on a short read or a bad count; nothing changes then.
  void loadFromOctStream(const OctetsStream& stream);

  // Test seam: the kept mission part.
  const std::vector<int>& storedIds() const { return m_ids; }
  int storedTail() const { return m_tail; }
  void setStored(std::vector<int> ids, int tail);
  // Test seam: every checkMission call, in order.
  const std::vector<std::pair<int, int>>& checkCalls() const { return m_checkCalls; }

 private:
  std::vector<int> m_ids;
  int m_tail = 0;
  std::vector<std::pair<int, int>> m_checkCalls;
};

}  // namespace Corvale
