#pragma once

#include <string>
#include <vector>

namespace Corvale {

// One item of a reward string.
struct GetRewardItem {
  std::string name;
  int count = 0;
};

// Reward strings: items "name_count+" followed by a tail without "_" ("End"),
// e.g. "coin_5000+restart_5+eye_5+time_5+End". They come from online
// parameters and activities, so they are outside input.
class GetRewardHelper {
 public:
  // Appends the items in order and returns how many. A count is its text's
  // leading decimal number (0 without digits, clamped to the int range); an
  // item without its "+" ends the string.
  static int parseReward(const std::string& reward, std::vector<GetRewardItem>& items);
  // Applies every item to the record (names in any case; unknown names, negative
  // counts and unknown characters are skipped with a log line), then saves it.
  static void getRewardToUser(const std::string& reward);
};

}  // namespace Corvale
