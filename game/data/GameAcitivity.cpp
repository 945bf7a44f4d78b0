/*
 * Decodes an activity's type text, builds its id and judges progress reports against its
 * thresholds. finish removes thresholds as they are passed, and parseID reads their number and the
 * first of them, so the id has to be built before the first report.
 */
#include "game/data/GameAcitivity.h"

#include "engine/base/Format.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "platform/AnalyticsKit.h"

namespace Corvale {

namespace {

int pieceNumber(const std::string& piece) {
  int value = 0;
  bool clamped = false;
  return parseLeadingInt(piece, value, clamped) ? value : 0;
}

// The counter of a counting activity, one more and stored.
int countOne(const char* key) {
  const int count = getConfigInt(key) + 1;
  saveConfigInt(key, count);
  return count;
}

}  // namespace

// "3_5_10" gives type 3 with thresholds 5 and 10; "8" has no "_" and gives type 0 with the single
// threshold 0.
void GameAcitivity::parseParamFromNet(const std::string& text) {
  m_thresholds.clear();
  m_type = 0;
  if (text.empty()) return;
  const std::size_t first = text.find('_');
  if (first == std::string::npos) {
    m_thresholds.push_back(0);
    return;
  }
  m_type = pieceNumber(text.substr(0, first));
  std::size_t start = first + 1;
  while (true) {
    const std::size_t end = text.find('_', start);
    m_thresholds.push_back(pieceNumber(text.substr(start, end == std::string::npos ? end : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

std::string GameAcitivity::parseID() const {
  const int firstThreshold = m_thresholds.empty() ? 0 : m_thresholds.front();
  return engine::formatString("%s%s%d%d%d", m_startDay.c_str(), m_endDay.c_str(), m_type,
                              static_cast<int>(m_thresholds.size()), firstThreshold);
}

bool GameAcitivity::finish(int type, int value) {
  if (type != m_type) return false;
  switch (m_type) {
    // Types 3 and 12 ignore the passed value and compare their stored counter, which this report
    // raises by one.
    case 3: value = countOne(ConfigKeys::kActivityShareCount); break;
    case 12: value = countOne(ConfigKeys::kActivityGameCount); break;
    case 4:
    case 5: break;
    case 8:
    case 9:
    case 10:
    case 11: return true;
    default: return false;
  }
  // One report passes at most one threshold: with 5 and 10 left, a value of 12 removes 5 and
  // returns false, and a second 12 removes 10 and returns true.
  if (!m_thresholds.empty() && value >= m_thresholds.front()) m_thresholds.erase(m_thresholds.begin());
  return m_thresholds.empty();
}

}  // namespace Corvale
