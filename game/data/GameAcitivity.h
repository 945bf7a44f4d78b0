#pragma once

#include <string>
#include <vector>

namespace Corvale {

// One timed activity as the online parameters give it. Days are
// "%4d:%2d:%2d:%2d:%2d" (year:month:day:hour:minute).
class GameAcitivity {
 public:
  // Type and thresholds from "<type>_<threshold>_...". A text without "_"
  // (or an empty one) has no kind: type 0. A piece that is no number reads 0.
  void parseParamFromNet(const std::string& text);
  // Start day, end day, type, number of thresholds and the first threshold
  // (0 when there is none).
  std::string parseID() const;
  // One progress report; true when the activity is done.
  bool finish(int type, int value);

  std::string m_startDay;
  std::string m_endDay;
  std::string m_title;
  std::string m_description;
  int m_type = 0;
  std::string m_id;
  std::string m_reward;
  std::string m_typeText;
  // Still to pass, first first.
  std::vector<int> m_thresholds;
};

}  // namespace Corvale
