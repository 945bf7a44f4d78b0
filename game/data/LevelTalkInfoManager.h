#pragma once

namespace Corvale {

// One talk of a level: the lines of a dialogue box.
struct LevelTalkInfo;

// The talks of the levels. Stand-in until the talks land: no level has one.
class LevelTalkInfoManager {
 public:
  // The talk at the end of a level, or null.
  static LevelTalkInfo* getTalkInfoFromEnd(int, int, bool, int) { return nullptr; }
  // A random boss's talk, or null.
  static LevelTalkInfo* getBossTalkInfo(int) { return nullptr; }
};

}  // namespace Corvale
