#pragma once

#include <string>
#include <vector>

namespace Corvale {

class PicObject;

// One line of a talk.
struct TalkInfo {
  // 1-based into the talk's heads: who says the line.
  unsigned int speaker = 0;
  // Written in the story and start files; nothing plays it.
  unsigned int voice = 0;
  // The rest of the file line after the numbers, its leading space included.
  std::string text;
};

// One talk: its speakers' heads and its lines.
struct LevelTalkInfo {
  // "player", "assistant", "boss", "big<id>" or "blank".
  std::vector<std::string> heads;
  std::vector<TalkInfo> lines;
  int isBossTalk = 0;
  int bossId = -1;
};

// One goal of a story stage.
struct StoryGoal {
  // 2: tag is a picture tag; otherwise tag names a special kind ("coin",
  // "shit", "bomb", "box", "time", "bean").
  int kind = 0;
  int count = 0;
  std::string tag;
  // The board pictures placed for the goal; the level fills it.
  std::vector<PicObject*> pictures;
};

// One stage of a story level, of the tutorial or of a guide talk.
struct Story {
  int big = 0;
  int small = 0;
  int stage = 0;
  // The stage's talk was closed with 100.
  bool isBossStage = false;
  // For a boss stage: the last head of its talk that begins with "big".
  std::string bigHead;
  std::vector<StoryGoal> goals;
};

}  // namespace Corvale
