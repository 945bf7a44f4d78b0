#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/PimSingleton.h"
#include "game/data/LevelTalkInfo.h"

namespace Corvale {

// Every dialogue of the game, read from the talk files of the player's
// language folder, and the credits text. Reading the story and guide files
// also hands their stages' goal records to StoryManager and GuideManager.
//
// The files are token streams (ASCII white space), except that a line's text
// is the rest of its file line. Bodies:
//  A (story, start, tutorial): n heads, then entries "s voice text" with s
//    1..99 (the start form: any s above 0); a negative s ends the body, and so
//    do 0 and (story form) 100, a boss stage; other s above 99 are skipped.
//  B (boss, mission, guide): n heads, then "s text" while s is above 0; the
//    guide form's closing 0 carries its goal line (" kind count tag|" ...).
// Story file: big { small { stage { body A [goals: kind count tag ... -1] }
//   ["win" body A ["fail" body A] word] } -1 } -1; the start file the same
//   without stages; boss: id { variant body B } 0 ... 0; mission: id body B
//   [-2 second list] ... 0; guide: big { small { stage body B } -1 } -1.
//
// The end of the data ends every list; a record cut short there is dropped
// (what was complete before stays) and a word that is no number where one
// belongs ends the file, each with one warning naming the file. The first
// talk stored under a key stays.
class LevelTalkInfoManager : public Singleton<LevelTalkInfoManager> {
 public:
  static constexpr const char* kStoryFile = "talk/story_talk.txt";
  static constexpr const char* kStartFile = "talk/start_talk.txt";
  static constexpr const char* kBossFile = "talk/boss_talk.txt";
  static constexpr const char* kMissionFile = "talk/mission_talk.txt";
  static constexpr const char* kTutorialFile = "talk/tutoral_talk.txt";
  static constexpr const char* kGuideFile = "talk/guide_talk.txt";
  static constexpr const char* kTeamFile = "team.txt";

  typedef std::int64_t Key;
  typedef std::map<Key, LevelTalkInfo> TalkTable;

  // Creates the singleton, which loads, unless it exists.
  static LevelTalkInfoManager* init();
  static void destroy();

  // big x 1000000 + small x 10000 + stage x 100 (+ 1 with flag).
  static Key storyKey(int big, int small, int stage, bool flag = false);

  // Empties the tables and the managers' story lists and reads every file of
  // the player's language. Safe at any time: open dialogue boxes hold copies.
  void load();

  // The readers of one file's text; `fileName` names it in warnings.
  void loadStoryText(const std::string& text, const std::string& fileName);
  void loadStartText(const std::string& text, const std::string& fileName);
  void loadBossText(const std::string& text, const std::string& fileName);
  void loadMissionText(const std::string& text, const std::string& fileName);
  // Empties the guide talks first.
  void loadGuideText(const std::string& text, const std::string& fileName);
  // Empties the six tables and the story lists of the managers.
  void clear();

  // Null unless the talk exists and has a line (the guide talk: exists).
  const LevelTalkInfo* getTalkInfoFromStory(int big, int small, int stage, bool flag) const;
  const LevelTalkInfo* getTalkInfoFromStart(int big, int small, bool flag) const;
  const LevelTalkInfo* getTalkInfoFromEnd(int big, int small, bool win, bool flag) const;
  const LevelTalkInfo* getGuideTalkInfo(int big, int small, int stage, bool flag) const;
  // One of the boss's talks, drawn with getRandomInt; null when it has none.
  const LevelTalkInfo* getBossTalkInfo(int bossId) const;
  // The talk of talkId or talkId + 1, drawn; null when the drawn one is missing.
  const LevelTalkInfo* getMissionTalkInfo(int talkId) const;
  std::string getTeamString() const { return m_teamString; }

  const TalkTable& getBossTalks() const { return m_bossTalks; }
  const TalkTable& getMissionTalks() const { return m_missionTalks; }
  const TalkTable& getGuideTalks() const { return m_guideTalks; }
  const TalkTable& getStoryTalks() const { return m_storyTalks; }
  const TalkTable& getEndTalks() const { return m_endTalks; }
  const TalkTable& getStartTalks() const { return m_startTalks; }

 private:
  LevelTalkInfoManager();

  TalkTable m_bossTalks;
  TalkTable m_missionTalks;
  TalkTable m_guideTalks;
  TalkTable m_storyTalks;
  TalkTable m_endTalks;
  TalkTable m_startTalks;
  std::string m_teamString;
};

}  // namespace Corvale
