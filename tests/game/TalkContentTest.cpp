// The shipped talk files in the three languages against the level table and
// the picture table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/label/Utf8.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::LevelTalkInfo;
using Corvale::LevelTalkInfoManager;
using Corvale::Story;
using Corvale::StoryManager;

// Boss number whose "big" head the last stage of node 26 must carry, indexed by chapter minus 1.
// Chapter 8 reads index 7, so its head must be "big12".
const int kChapterBoss[] = {4, 3, 6, 1, 2, 5, 7, 12};

// Gives an empty string when the variable is unset, because building a std::string from a null
// pointer is undefined. SetUp asserts on that result, and a fatal failure there keeps the test
// body from running with paths that start at the root.
std::string sourceDir() {
  const char* source = std::getenv("GH_SOURCE_DIR");
  return source == nullptr ? std::string() : source;
}

// Pack number by tag, and the tags with a complete display record.
struct PictureTable {
  std::map<std::string, int> packOfTag;
  std::set<std::string> recorded;
};

// Takes the leading words of each line and passes over lines of another shape without a message,
// so a damaged entry shows up later as a tag that cannot be found.
PictureTable readPictureTable() {
  PictureTable table;
  std::istringstream info(testsupport::readFileBytes(sourceDir() + "/assets/data/ios/info.txt"));
  for (std::string line; std::getline(info, line);) {
    std::istringstream words(line);
    std::string kind, tag;
    // The extraction is tested first, so kind[0] is looked at only when two words were read. A
    // line starting with "P13 A" maps tag A to 13, and a tag listed twice keeps its last pack.
    if (!(words >> kind >> tag) || kind[0] != 'P') continue;
    table.packOfTag[tag] = std::atoi(kind.c_str() + 1);
  }
  std::istringstream lc(testsupport::readFileBytes(sourceDir() + "/assets/data/ios/lc.txt"));
  for (std::string line; std::getline(lc, line);) {
    std::istringstream words(line);
    std::string tag, measure, singular, plural;
    // Three more words must follow the tag on its own line, so a half-filled record counts the
    // same as a missing one.
    if (words >> tag >> measure >> singular >> plural) table.recorded.insert(tag);
  }
  return table;
}

// What a language's files hold: every key and each story record's form.
struct Loaded {
  // One entry per talk from table name, key and line count, such as "boss 101 3". The count makes
  // a translation that drops or adds a line differ from the others.
  std::vector<std::string> keys;
  // Stage key, boss head and goals without any translated text, such as "3120200 boss big4 2:4:B",
  // so the languages can be compared directly.
  std::vector<std::string> stories;
  // Every text a dialogue box or the credits show.
  std::string texts;
};

class TalkContentTest : public gametest::RecordFixture {
 protected:
  // The story and guide managers must exist before loadLanguage runs, because loading the talk
  // files also writes stage records into them.
  void SetUp() override {
    RecordFixture::SetUp();
    ASSERT_FALSE(sourceDir().empty());
    engine::FileUtils::getInstance()->setSearchPath(sourceDir() + "/assets");
    StoryManager::init();
    Corvale::GuideManager::init();
    Corvale::LevelInfoManager::init();
  }
  // The talk manager is created in loadLanguage rather than in SetUp. It goes first here, ahead of
  // the managers its loaders fill.
  void TearDown() override {
    LevelTalkInfoManager::destroy();
    Corvale::GuideManager::destroy();
    StoryManager::destroy();
    Corvale::LevelInfoManager::destroy();
    RecordFixture::TearDown();
  }

  // Checks one talk on its own, with where naming its table and key in a failure. It uses EXPECT
  // throughout, so one bad line does not hide the next.
  void checkTalk(const LevelTalkInfo& talk, const std::string& where) {
    static const std::set<std::string> kHeads = {"player", "assistant", "boss", "blank"};
    for (const std::string& head : talk.heads)
      EXPECT_TRUE(kHeads.count(head) || head.compare(0, 3, "big") == 0) << where << ": head " << head;
    for (const Corvale::TalkInfo& line : talk.lines) {
      // Speakers count from 1 into heads: with two heads, 1 and 2 pass while 0 and 3 fail.
      EXPECT_GE(line.speaker, 1u) << where;
      EXPECT_LE(line.speaker, talk.heads.size()) << where;
      // The limit counts bytes, not characters. At three bytes for a common Chinese character, a
      // line holds at most 40 of them.
      EXPECT_LT(line.text.size(), 121u) << where << ":" << line.text;
      std::string rest = line.text;
      // Strips the "%s" places so that any percent sign left over fails: "%s has 50%" becomes "
      // has 50%". The talk box fills in nothing but the player's name.
      for (size_t at; (at = rest.find("%s")) != std::string::npos;) rest.erase(at, 2);
      EXPECT_EQ(rest.find('%'), std::string::npos) << where << ":" << line.text;
      EXPECT_EQ(line.text.find('\r'), std::string::npos) << where;
    }
  }

  // Loads one language over the previous one and returns what must be compared after the next load
  // has replaced the tables. It returns a value, so it can use only EXPECT: a failing ASSERT needs
  // a void function.
  Loaded loadLanguage(int language) {
    record().language = language;
    LevelTalkInfoManager* talks = LevelTalkInfoManager::init();
    {
      // The inner block limits the capture to the load itself.
      enginetest::LogCapture problems(engine::LogLevel::Warning);
      talks->load();
      // The streamed message is evaluated only on failure, so front() is not called on an empty
      // list.
      EXPECT_TRUE(problems.empty()) << problems.texts().front();
    }
    Loaded loaded;
    const std::pair<const char*, const LevelTalkInfoManager::TalkTable*> tables[] = {
        {"boss", &talks->getBossTalks()},   {"mission", &talks->getMissionTalks()},
        {"guide", &talks->getGuideTalks()}, {"story", &talks->getStoryTalks()},
        {"end", &talks->getEndTalks()},     {"start", &talks->getStartTalks()}};
    for (const auto& [name, table] : tables) {
      for (const auto& [key, talk] : *table) {
        const std::string where = std::string(name) + " " + std::to_string(key);
        loaded.keys.push_back(where + " " + std::to_string(talk.lines.size()));
        checkTalk(talk, where);
        for (const Corvale::TalkInfo& line : talk.lines) loaded.texts += line.text;
      }
    }
    // loading the talks has filled StoryManager as well, so these records belong to the language
    // just loaded.
    for (const Story& story : StoryManager::getSingleton().getAllStories()) {
      std::string form = std::to_string(LevelTalkInfoManager::storyKey(story.big, story.small, story.stage)) +
                         (story.isBossStage ? " boss " + story.bigHead : "");
      for (const Corvale::StoryGoal& goal : story.goals)
        form += " " + std::to_string(goal.kind) + ":" + std::to_string(goal.count) + ":" + goal.tag;
      loaded.stories.push_back(form);
    }
    EXPECT_FALSE(talks->getTeamString().empty());
    // The team text joins the talk texts so that the glyph check covers it too.
    loaded.texts += talks->getTeamString();
    return loaded;
  }
};

// Checks each language against the level and picture tables first, then the glyphs, and last the
// languages against each other. The comparison alone would miss a talk absent from all three. An
// ASSERT that fails inside the loops ends the whole test, not just the current language.
TEST_F(TalkContentTest, EveryLanguageHoldsEveryTalkTheGameAsksFor) {
  const PictureTable pictures = readPictureTable();
  ASSERT_FALSE(pictures.packOfTag.empty());
  const Corvale::LevelInfoManager& levels = Corvale::LevelInfoManager::getSingleton();
  std::vector<Loaded> languages;
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    languages.push_back(loadLanguage(language));
    const LevelTalkInfoManager& talks = LevelTalkInfoManager::getSingleton();
    StoryManager& stories = StoryManager::getSingleton();

    // Story nodes: stages with goals, the boss stage last, the end talks.
    std::set<std::pair<int, int>> storyNodes;
    for (int chapter = 1; chapter <= 8; ++chapter) {
      const Corvale::LevelInfo* map = levels.getLevelInfo(chapter);
      ASSERT_NE(map, nullptr);
      for (size_t node = 0; node < map->levelTypes.size(); ++node) {
        // The index in levelTypes is the node's small number, so position matters here as well as
        // type.
        if (map->levelTypes[node] != 5) continue;
        const int small = static_cast<int>(node);
        SCOPED_TRACE(std::to_string(chapter) + "-" + std::to_string(small));
        storyNodes.insert({chapter, small});
        int counter = 1;
        // Selecting the node makes getStory() return its stages alone, while getAllStories() still
        // covers the whole file.
        stories.SetStoryLevel(chapter, small, counter);
        // Chapter 1 has three stages per story node and the others two, so getMaxStage() must give
        // 4 and 3, one above the count.
        const size_t stages = chapter == 1 ? 3 : 2;
        ASSERT_EQ(stories.getStory().size(), stages);
        EXPECT_EQ(stories.getMaxStage(), static_cast<int>(stages) + 1);
        for (const Story& stage : stories.getStory()) {
          EXPECT_FALSE(stage.goals.empty());
          EXPECT_NE(talks.getTalkInfoFromStory(chapter, small, stage.stage, false), nullptr);
          const bool last = stage.stage == static_cast<int>(stages);
          // Checked in both directions: the last stage of node 26 must be a boss stage, and no
          // other stage may be one.
          EXPECT_EQ(stage.isBossStage, small == 26 && last);
          if (stage.isBossStage) {
            EXPECT_EQ(stage.bigHead, "big" + std::to_string(kChapterBoss[chapter - 1]));
          }
          for (const Corvale::StoryGoal& goal : stage.goals) {
            EXPECT_EQ(goal.kind, 2) << goal.tag;
            const auto pack = pictures.packOfTag.find(goal.tag);
            // Fatal, because the next line dereferences the iterator.
            ASSERT_NE(pack, pictures.packOfTag.end()) << goal.tag;
            // Goal pictures must come from the chapter's own pack: 13 for chapter 1, 20 for
            // chapter 8.
            EXPECT_EQ(pack->second, 12 + chapter) << goal.tag;
            EXPECT_TRUE(pictures.recorded.count(goal.tag)) << goal.tag;
          }
        }
        // The third argument picks the talk after a win, and false the one after a failure.
        EXPECT_NE(talks.getTalkInfoFromEnd(chapter, small, true, false), nullptr);
        EXPECT_NE(talks.getTalkInfoFromEnd(chapter, small, false, false), nullptr);
      }
      EXPECT_NE(talks.getTalkInfoFromStart(chapter, 1, false), nullptr) << chapter;
    }
    EXPECT_EQ(storyNodes.size(), 16u);
    // The reverse check: a stage record for a node that the level table does not mark as a story
    // node fails, with the tutorial at 1-0 as the one exception.
    for (const Story& story : stories.getAllStories()) {
      const bool tutorial = story.big == 1 && story.small == 0;
      EXPECT_TRUE(tutorial || storyNodes.count({story.big, story.small})) << story.big << "-" << story.small;
    }

    // The tutorial's seven stages.
    int counter = 1;
    stories.SetStoryLevel(1, 0, counter);
    // Goals per stage as kind:count:tag, joined by blanks. Kind 2 leaves its tag out, since that
    // tag is checked against the picture table instead.
    const std::vector<std::string> vocabulary = {
        "2:1", "1:1:timeLabel", "1:1:eyeItem 2:1", "1:1:clockItem", "3:1:bomb", "1:1:cleanItem", "2:2"};
    ASSERT_EQ(stories.getStory().size(), vocabulary.size());
    for (size_t i = 0; i < vocabulary.size(); ++i) {
      std::string form;
      for (const Corvale::StoryGoal& goal : stories.getStory()[i].goals) {
        form += (form.empty() ? "" : " ") + std::to_string(goal.kind) + ":" + std::to_string(goal.count);
        if (goal.kind == 2) {
          // An unknown tag gives 0 here, which fails the comparison with 13; at() alone would
          // throw and end the test.
          EXPECT_EQ(pictures.packOfTag.count(goal.tag) ? pictures.packOfTag.at(goal.tag) : 0, 13) << goal.tag;
          EXPECT_TRUE(pictures.recorded.count(goal.tag)) << goal.tag;
        } else {
          form += ":" + goal.tag;
        }
      }
      EXPECT_EQ(form, vocabulary[i]) << "stage " << i + 1;
      EXPECT_NE(talks.getTalkInfoFromStory(1, 0, static_cast<int>(i) + 1, false), nullptr);
    }
    EXPECT_NE(talks.getTalkInfoFromEnd(1, 0, true, false), nullptr);
    EXPECT_NE(talks.getTalkInfoFromEnd(1, 0, false, false), nullptr);

    // Boss talks are keyed by boss times 100 plus talk number, so boss 12 needs 1201 and the 402
    // below is boss 4's second talk.
    for (int boss = 1; boss <= 12; ++boss) EXPECT_EQ(talks.getBossTalks().count(boss * 100 + 1), 1u) << boss;
    EXPECT_EQ(talks.getBossTalks().count(402), 1u);
    for (int id = 1; id <= 18; ++id) EXPECT_EQ(talks.getMissionTalks().count(id), 1u) << id;
    for (const auto& [small, stage] : std::vector<std::pair<int, int>>{
             {100, 1}, {100, 2}, {100, 29}, {100, 3}, {100, 4}, {100, 49}, {100, 5}, {100, 6}, {102, 1}}) {
      const LevelTalkInfo* guide = talks.getGuideTalkInfo(1, small, stage, false);
      ASSERT_NE(guide, nullptr) << small << " " << stage;
      EXPECT_FALSE(guide->lines.empty());
    }
    // Nine pairs were found above, so a size of nine means the table holds no guide talk beyond
    // them.
    EXPECT_EQ(talks.getGuideTalks().size(), 9u);
  }
  // The game's font draws every character of them.
  auto fonts = std::make_shared<engine::FontTable>();
  ASSERT_TRUE(fonts->loadFromFile(sourceDir() + "/assets/fonts.txt"));
  engine::FreeTypeRasterizer rasterizer(fonts);
  for (const Loaded& language : languages) {
    // A set, so the failure reports distinct characters and the first one named is the lowest code
    // point.
    std::set<char32_t> missing;
    for (char32_t c : engine::decodeUtf8(language.texts)) {
      if (c != U'\n' && !rasterizer.hasGlyph("fzmmt", c)) missing.insert(c);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph, the first U+" << std::hex
                                 << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
  }
  // Language 0 is the reference for both others, so a gap in it shows up as two failures.
  EXPECT_EQ(languages[1].keys, languages[0].keys);
  EXPECT_EQ(languages[2].keys, languages[0].keys);
  EXPECT_EQ(languages[1].stories, languages[0].stories);
  EXPECT_EQ(languages[2].stories, languages[0].stories);
}

}  // namespace
