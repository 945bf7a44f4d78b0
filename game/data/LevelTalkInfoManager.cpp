/*
 * Turns the language folder's talk files into six tables of dialogue, which the getters only read.
 * The constructor runs load(), which empties the tables and feeds each talk file's text to its
 * loader. A loader reads through one TalkParser whose stop flag makes every later read fail, so it
 * returns at the first failure and keeps what is already stored. Stage goals reach StoryManager
 * and GuideManager only if those singletons exist when load() runs, so they have to be created
 * first. Pointers from the getters point into the tables and end with the next load() or clear().
 */
#include "game/data/LevelTalkInfoManager.h"

#include <climits>
#include <vector>

#include "engine/base/Log.h"
#include "framework/RandomHelpers.h"
#include "game/data/GuideManager.h"
#include "game/data/StoryManager.h"
#include "game/data/TableReader.h"

namespace Corvale {

namespace {

// How a talk body ended.
enum class BodyEnd { Zero, Boss, Negative, Stopped };

// The token reader of one talk file. Stops for good at the end of the data
// and at a word that is no number where one belongs; each stop inside a
// record gives the file one warning.
class TalkParser {
 public:
  TalkParser(const std::string& text, const std::string& fileName) : m_reader(text), m_file(fileName) {}

  bool stopped() const { return m_stopped; }

  // inRecord: the end of the data here cuts a record short.
  bool number(int& out, bool inRecord) {
    // Once stopped, no read touches the text again. This is also what limits the file to one
    // warning from the parser.
    if (m_stopped) return false;
    std::string word;
    switch (m_reader.readInt(out, &word)) {
      case TableReader::IntResult::Ok: return true;
      case TableReader::IntResult::End: return ended(inRecord);
      case TableReader::IntResult::NotANumber: break;
    }
    ENGINE_LOG_WARNING("%s: \"%s\" is not a number; the file ends here", m_file.c_str(), word.c_str());
    m_stopped = true;
    return false;
  }

  bool word(std::string& out, bool inRecord) {
    if (m_stopped) return false;
    if (m_reader.readToken(out)) return true;
    return ended(inRecord);
  }

  // The rest of the line: empty when the data ends right after the last word.
  std::string rest() {
    std::string out;
    if (!m_stopped) m_reader.readLine(out);
    return out;
  }

  // n head names.
  bool heads(std::vector<std::string>& out) {
    int n = 0;
    if (!number(n, true)) return false;
    if (n < 0) {
      ENGINE_LOG_WARNING("%s: a head count of %d; the file ends here", m_file.c_str(), n);
      m_stopped = true;
      return false;
    }
    for (int i = 0; i < n; ++i) {
      std::string head;
      // A head count larger than the names present takes the following words as heads, so the
      // count has to match the file exactly.
      if (!word(head, true)) return false;
      out.push_back(head);
    }
    return true;
  }

  // Body A: heads, then "s voice text" entries. storyForm: 100 also closes
  // it and other numbers above 99 are skipped; otherwise every s above 0 is a
  // line. skipAfterClose: a closing 0 or 100 skips the rest of its line.
  BodyEnd bodyA(LevelTalkInfo& talk, bool storyForm, bool skipAfterClose) {
    if (!heads(talk.heads)) return BodyEnd::Stopped;
    for (;;) {
      int s = 0;
      if (!number(s, true)) return BodyEnd::Stopped;
      if (s < 0) return BodyEnd::Negative;
      if (s == 0 || (storyForm && s == 100)) {
        // Skipping is for the win and fail parts, where the next word stands on a later line. A
        // story stage must not skip, because its goals may follow the closing number on the same
        // line.
        if (skipAfterClose) rest();
        return s == 0 ? BodyEnd::Zero : BodyEnd::Boss;
      }
      // Only the number itself is consumed, not its line. In "120 3 1 Hi" the 120 is passed over,
      // then 3 is read as the speaker and 1 as the voice.
      if (storyForm && s > 99) continue;
      TalkInfo line;
      int voice = 0;
      if (!number(voice, true)) return BodyEnd::Stopped;
      line.speaker = static_cast<unsigned int>(s);
      line.voice = static_cast<unsigned int>(voice);
      // "2 7 Hello" gives speaker 2, voice 7 and the text " Hello".
      line.text = rest();
      talk.lines.push_back(line);
    }
  }

  // Body B: heads, then "s text" while s is above 0. The closing speaker and
  // its rest of the line (the guide form's goal line) come back.
  bool bodyB(LevelTalkInfo& talk, int& closing, std::string& closingRest) {
    if (!heads(talk.heads)) return false;
    return lines(talk.lines, closing, closingRest);
  }

  // "s text" lines while s is above 0.
  bool lines(std::vector<TalkInfo>& out, int& closing, std::string& closingRest) {
    for (;;) {
      int s = 0;
      if (!number(s, true)) return false;
      // Read before s is tested, so that a closing line also gives up its rest: "0 2 3 star|"
      // comes back as closing 0 and closingRest " 2 3 star|".
      std::string text = rest();
      if (s <= 0) {
        closing = s;
        closingRest = text;
        return true;
      }
      TalkInfo line;
      line.speaker = static_cast<unsigned int>(s);
      line.text = text;
      out.push_back(line);
    }
  }

 private:
  bool ended(bool inRecord) {
    // Between records the end of the data is the normal way for a file to finish, so it stops the
    // parser silently there.
    if (inRecord) ENGINE_LOG_WARNING("%s: the data ends inside a record, which is dropped", m_file.c_str());
    m_stopped = true;
    return false;
  }

  TableReader m_reader;
  std::string m_file;
  bool m_stopped = false;
};

// The first talk under a key stays.
void store(LevelTalkInfoManager::TalkTable& table, LevelTalkInfoManager::Key key, const LevelTalkInfo& talk) {
  table.emplace(key, talk);
}

const LevelTalkInfo* withLines(const LevelTalkInfoManager::TalkTable& table, LevelTalkInfoManager::Key key) {
  const auto found = table.find(key);
  // A talk without lines is reported as null here, although its key is taken in the table.
  return found == table.end() || found->second.lines.empty() ? nullptr : &found->second;
}

// The last head that begins with "big".
std::string lastBigHead(const LevelTalkInfo& talk) {
  std::string head;
  for (const std::string& name : talk.heads) {
    // A name shorter than three characters compares unequal, so no length check is needed. The
    // loop runs to the end because a later match replaces an earlier one.
    if (name.compare(0, 3, "big") == 0) head = name;
  }
  return head;
}

// A number of the goal line: digits with an optional sign, nothing else.
bool goalNumber(const std::string& text, int& out) {
  std::string word;
  TableReader reader(text);
  if (reader.readInt(out, &word) != TableReader::IntResult::Ok) return false;
  // readInt takes one token; comparing it with the whole piece rejects anything around the number,
  // such as extra white space.
  return word == text;
}

// " kind count tag|" repeated; a "|" at the very end ends it.
std::vector<StoryGoal> parseGoalLine(std::string line) {
  std::vector<StoryGoal> goals;
  // Each pass eats one goal from the front. From " 2 3 star| 1 5 coin|" the leading space goes,
  // then kind 2 and count 3 are cut off, then the tag "star" up to the bar, leaving " 1 5 coin|"
  // for the next pass. A malformed goal ends the loop, and the goals before it are kept.
  while (!line.empty()) {
    line.erase(0, 1);
    size_t space = line.find(' ');
    if (space == std::string::npos) break;
    StoryGoal goal;
    if (!goalNumber(line.substr(0, space), goal.kind)) break;
    line.erase(0, space + 1);
    space = line.find(' ');
    if (space == std::string::npos) break;
    if (!goalNumber(line.substr(0, space), goal.count)) break;
    // Unlike the cut after kind, this one leaves the space in place; the tag is therefore taken
    // from position 1 with length bar - 1.
    line.erase(0, space);
    const size_t bar = line.find('|');
    if (bar == std::string::npos) break;
    goal.tag = line.substr(1, bar - 1);
    line.erase(0, bar + 1);
    goals.push_back(goal);
  }
  return goals;
}

// The story format's win and fail parts after the word "win": both stored
// under (big, small, 0) and (big, small, 1); one more word is discarded.
void endParts(TalkParser& parser, LevelTalkInfoManager::TalkTable& endTalks, int big, int small) {
  LevelTalkInfo win;
  if (parser.bodyA(win, true, true) == BodyEnd::Stopped) return;
  store(endTalks, LevelTalkInfoManager::storyKey(big, small, 0), win);
  std::string word;
  // Without a fail part, the word read here is already the one to discard. With one, the discarded
  // word is read after the fail body.
  if (!parser.word(word, false) || word != "fail") return;
  LevelTalkInfo fail;
  if (parser.bodyA(fail, true, true) == BodyEnd::Stopped) return;
  store(endTalks, LevelTalkInfoManager::storyKey(big, small, 1), fail);
  parser.word(word, false);
}

// The word after a record: "win" starts the end parts (true); anything else
// is the next number.
enum class After { Number, Win, Stop };

After afterRecord(TalkParser& parser, int& next, const std::string& fileName) {
  std::string word;
  if (!parser.word(word, false)) return After::Stop;
  if (word == "win") return After::Win;
  TableReader reader(word);
  // next is the caller's loop variable, so the number read here becomes the next stage or small
  // and decides whether that loop goes on. The token has already left the parser, hence the second
  // reader. On "win" next is untouched, and endParts can still use it.
  if (reader.readInt(next) == TableReader::IntResult::Ok) return After::Number;
  ENGINE_LOG_WARNING("%s: \"%s\" is not a number; the file ends here", fileName.c_str(), word.c_str());
  return After::Stop;
}

}  // namespace

LevelTalkInfoManager::LevelTalkInfoManager() { load(); }

LevelTalkInfoManager* LevelTalkInfoManager::init() {
  if (LevelTalkInfoManager* existing = getSingletonPtr()) return existing;
  return new LevelTalkInfoManager();
}

void LevelTalkInfoManager::destroy() { delete getSingletonPtr(); }

LevelTalkInfoManager::Key LevelTalkInfoManager::storyKey(int big, int small, int stage, bool flag) {
  // storyKey(2, 5, 3) is 2050300, or 2050301 with the flag. Keys stay distinct only while small
  // and stage are between 0 and 99; stage 100 would land on the next small. Widening to Key before
  // multiplying keeps a large big from overflowing int.
  return Key(big) * 1000000 + Key(small) * 10000 + Key(stage) * 100 + (flag ? 1 : 0);
}

void LevelTalkInfoManager::clear() {
  m_bossTalks.clear();
  m_missionTalks.clear();
  m_guideTalks.clear();
  m_storyTalks.clear();
  m_endTalks.clear();
  m_startTalks.clear();
  // The managers' stories come from the same files as the tables, so both are emptied together.
  if (StoryManager* story = StoryManager::getSingletonPtr()) story->clearStories();
  if (GuideManager* guide = GuideManager::getSingletonPtr()) guide->clearStories();
}

void LevelTalkInfoManager::load() {
  clear();
  std::string path;
  // path comes back from the read and names the file in the loader's warnings. The order of the
  // loads matters because the first talk under a key stays: the story file wins over the start
  // file in m_endTalks and over the tutorial file in m_storyTalks.
  std::string text = TableReader::readLocalizedTable(kStoryFile, path);
  loadStoryText(text, path);
  text = TableReader::readLocalizedTable(kStartFile, path);
  loadStartText(text, path);
  text = TableReader::readLocalizedTable(kBossFile, path);
  loadBossText(text, path);
  text = TableReader::readLocalizedTable(kMissionFile, path);
  loadMissionText(text, path);
  text = TableReader::readLocalizedTable(kTutorialFile, path);
  loadStoryText(text, path);
  text = TableReader::readLocalizedTable(kGuideFile, path);
  loadGuideText(text, path);
  text = TableReader::readLocalizedTable(kTeamFile, path);
  // A missing credits file keeps the text before.
  if (!text.empty()) m_teamString = text;
}

void LevelTalkInfoManager::loadStoryText(const std::string& text, const std::string& fileName) {
  TalkParser parser(text, fileName);
  StoryManager* stories = StoryManager::getSingletonPtr();
  int big = 0;
  if (!parser.number(big, false)) return;
  while (big >= 0) {
    int small = 0;
    if (!parser.number(small, false)) return;
    while (small >= 0) {
      int stage = 0;
      if (!parser.number(stage, false)) return;
      while (stage >= 0) {
        LevelTalkInfo talk;
        const BodyEnd end = parser.bodyA(talk, true, false);
        if (end == BodyEnd::Stopped) return;
        // Stored before the goals are read, so a stage cut short in its goals keeps its talk but
        // is not handed to StoryManager.
        store(m_storyTalks, storyKey(big, small, stage), talk);
        // A body closed by a negative number has no goal list; reading one would swallow the next
        // stage's numbers.
        if (end != BodyEnd::Negative) {
          Story story;
          story.big = big;
          story.small = small;
          story.stage = stage;
          story.isBossStage = end == BodyEnd::Boss;
          if (story.isBossStage) story.bigHead = lastBigHead(talk);
          int kind = 0;
          if (!parser.number(kind, true)) return;
          // The kind of the next goal is read at the end of each pass, so "2 3 star 1 5 coin -1"
          // gives two goals and the -1 ends the list.
          while (kind >= 0) {
            StoryGoal goal;
            goal.kind = kind;
            if (!parser.number(goal.count, true) || !parser.word(goal.tag, true) ||
                !parser.number(kind, true))
              return;
            story.goals.push_back(goal);
          }
          if (stories != nullptr) stories->addStory(story);
        }
        const After after = afterRecord(parser, stage, fileName);
        if (after == After::Stop) return;
        if (after == After::Win) {
          endParts(parser, m_endTalks, big, small);
          if (parser.stopped()) return;
          // The end parts take the place of the -1 that otherwise closes the stages, so the next
          // number is a small again.
          break;
        }
      }
      if (!parser.number(small, false)) return;
    }
    if (!parser.number(big, false)) return;
  }
}

void LevelTalkInfoManager::loadStartText(const std::string& text, const std::string& fileName) {
  TalkParser parser(text, fileName);
  int big = 0;
  if (!parser.number(big, false)) return;
  while (big >= 0) {
    int small = 0;
    if (!parser.number(small, false)) return;
    while (small >= 0) {
      LevelTalkInfo talk;
      if (parser.bodyA(talk, false, false) == BodyEnd::Stopped) return;
      // Stored also without a line; never returned then.
      store(m_startTalks, storyKey(big, small, 0), talk);
      // There is no stage level here: the word after a body is the next small, and after end parts
      // the next number is a big.
      const After after = afterRecord(parser, small, fileName);
      if (after == After::Stop) return;
      if (after == After::Win) {
        endParts(parser, m_endTalks, big, small);
        if (parser.stopped()) return;
        break;
      }
    }
    if (!parser.number(big, false)) return;
  }
}

void LevelTalkInfoManager::loadBossText(const std::string& text, const std::string& fileName) {
  TalkParser parser(text, fileName);
  int boss = 0;
  if (!parser.number(boss, false)) return;
  // Zero closes both loops here, unlike in the story files, where 0 is a usable number and only a
  // negative one closes.
  while (boss > 0) {
    int variant = 0;
    if (!parser.number(variant, false)) return;
    while (variant > 0) {
      LevelTalkInfo talk;
      int closing = 0;
      std::string closingRest;
      if (!parser.bodyB(talk, closing, closingRest)) return;
      if (!talk.lines.empty()) {
        talk.isBossTalk = 1;
        talk.bossId = boss;
        // Boss 7, variant 2 is stored under 702, and getBossTalkInfo divides by 100 to get 7 back.
        // Variants must stay below 100, or they would count for the next boss.
        store(m_bossTalks, Key(boss) * 100 + variant, talk);
      }
      if (!parser.number(variant, false)) return;
    }
    if (!parser.number(boss, false)) return;
  }
}

void LevelTalkInfoManager::loadMissionText(const std::string& text, const std::string& fileName) {
  TalkParser parser(text, fileName);
  int id = 0;
  if (!parser.number(id, false)) return;
  while (id > 0) {
    LevelTalkInfo talk;
    int closing = 0;
    std::string closingRest;
    if (!parser.bodyB(talk, closing, closingRest)) return;
    if (!talk.lines.empty()) store(m_missionTalks, id, talk);
    if (closing == -2) {
      // A second list; it survives only where the first was empty.
      talk.lines.clear();
      // Only the lines were cleared: the second list has no head count of its own and its speakers
      // refer to the heads read before.
      if (!parser.lines(talk.lines, closing, closingRest)) return;
      store(m_missionTalks, id, talk);
    }
    if (!parser.number(id, false)) return;
  }
}

void LevelTalkInfoManager::loadGuideText(const std::string& text, const std::string& fileName) {
  m_guideTalks.clear();
  TalkParser parser(text, fileName);
  GuideManager* guides = GuideManager::getSingletonPtr();
  int big = 0;
  if (!parser.number(big, false)) return;
  while (big >= 0) {
    int small = 0;
    if (!parser.number(small, false)) return;
    while (small >= 0) {
      int stage = 0;
      if (!parser.number(stage, false)) return;
      while (stage >= 0) {
        LevelTalkInfo talk;
        int closing = 0;
        std::string goalLine;
        if (!parser.bodyB(talk, closing, goalLine)) return;
        store(m_guideTalks, storyKey(big, small, stage), talk);
        // Only a closing 0 carries a goal line. After a negative close the talk is stored, but
        // GuideManager gets no stage for it.
        if (closing == 0 && guides != nullptr) {
          Story story;
          story.big = big;
          story.small = small;
          story.stage = stage;
          story.goals = parseGoalLine(goalLine);
          guides->addStory(story);
        }
        if (!parser.number(stage, false)) return;
      }
      if (!parser.number(small, false)) return;
    }
    if (!parser.number(big, false)) return;
  }
}

const LevelTalkInfo* LevelTalkInfoManager::getTalkInfoFromStory(int big, int small, int stage,
                                                                bool flag) const {
  return withLines(m_storyTalks, storyKey(big, small, stage, flag));
}

const LevelTalkInfo* LevelTalkInfoManager::getTalkInfoFromStart(int big, int small, bool flag) const {
  return withLines(m_startTalks, storyKey(big, small, 0, flag));
}

const LevelTalkInfo* LevelTalkInfoManager::getTalkInfoFromEnd(int big, int small, bool win, bool flag) const {
  // The stage place of the key holds the outcome, 0 for win and 1 for fail, as endParts stores it.
  return withLines(m_endTalks, storyKey(big, small, win ? 0 : 1, flag));
}

const LevelTalkInfo* LevelTalkInfoManager::getGuideTalkInfo(int big, int small, int stage, bool flag) const {
  const auto found = m_guideTalks.find(storyKey(big, small, stage, flag));
  // No check for lines, unlike withLines: callers can get a guide talk whose lines are empty.
  return found == m_guideTalks.end() ? nullptr : &found->second;
}

const LevelTalkInfo* LevelTalkInfoManager::getBossTalkInfo(int bossId) const {
  std::vector<const LevelTalkInfo*> talks;
  for (const auto& [key, talk] : m_bossTalks) {
    if (key / 100 == bossId) talks.push_back(&talk);
  }
  if (talks.empty()) return nullptr;
  // The empty case has returned above, so the upper bound is at least 0. With three talks the draw
  // is from 0 to 2.
  return talks[static_cast<size_t>(getRandomInt(0, static_cast<int>(talks.size()) - 1))];
}

const LevelTalkInfo* LevelTalkInfoManager::getMissionTalkInfo(int talkId) const {
  // talkId 40 looks up 40 or 41. INT_MAX is taken without a draw because adding 1 would overflow.
  const Key key = talkId == INT_MAX ? talkId : getRandomInt(talkId, talkId + 1);
  const auto found = m_missionTalks.find(key);
  return found == m_missionTalks.end() ? nullptr : &found->second;
}

}  // namespace Corvale
