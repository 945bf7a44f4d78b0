/*
 * Feeds short talk files held in memory to the five loaders and checks which talks, stage records
 * and goals come out, and which talk each getter then picks. Story text fills the story and end
 * talks and StoryManager, start text fills the start and end talks, and guide text also fills
 * GuideManager. Later tests cut the files at each byte, plant bad words and load two languages
 * from disk. The managers and the queued random draws outlive a single call, so the order of
 * setup, clear and teardown matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/RandomHelpers.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GuideManager;
using Corvale::LevelTalkInfo;
using Corvale::LevelTalkInfoManager;
using Corvale::Story;
using Corvale::StoryManager;

// Chapter 3, level 12: stage 1 a plain stage with two goals, stage 2 a boss
// stage, then the win and fail talks.
const char* const kStory =
    "3\n12\n1\n"
    "2 player assistant\n"
    "1 0 The path is full of lost things.\n"
    "2 7 Then let's find them, %s!\n"
    "0\n"
    "2 5 A 3 1 coin -1\n"
    "2\n"
    "3 player big7 big4\n"
    "3 0 Who dares?\n"
    "100\n"
    "2 4 B -1\n"
    "win\n"
    "1 assistant\n"
    "1 0 Well done!\n"
    "0\n"
    "fail\n"
    "1 assistant\n"
    "1 0 Once more.\n"
    "0\n"
    "end\n"
    "-1\n"
    "-1\n";

// Chapter 1 with levels 1 to 3. A level gives its head count and heads, then lines of speaker,
// voice and text up to a 0. Level 2 has heads but no line, and the win talk after level 3 belongs
// to that level.
const char* const kStart =
    "1\n1\n1 assistant\n1 0 Welcome.\n0\n"
    "2\n1 assistant\n0\n"
    "3\n1 assistant\n1 0 Chapter end.\n0\n"
    "win\n1 assistant\n1 0 Won.\n0\nend\n"
    "-1\n";

// Boss 12 has talks 1 and 3, boss 4 has talk 1. The gap shows that a draw picks by position, not
// by talk number. Lines here have no voice number.
const char* const kBoss =
    "12\n1\n2 boss player\n1 One.\n2 Two.\n0\n"
    "3\n2 boss player\n1 Three.\n0\n"
    "0\n"
    "4\n1\n2 boss player\n1 Four.\n0\n0\n"
    "0\n";

// 3 has lines and a second list it ignores; 5 has only the second list; 4
// has none.
const char* const kMission =
    "3\n1 assistant\n1 First.\n-2\n1 Ignored.\n0\n"
    "5\n1 assistant\n-2\n1 Second.\n0\n"
    "0\n";

// Goals follow the closing 0 on the same line, each as kind, count and a tag ended by a bar. Stage
// 2 has neither lines nor goals.
const char* const kGuide =
    "1\n100\n1\n1 assistant\n1 Go to the shop.\n0 2 5 tag| 3 1 coin|\n"
    "2\n1 assistant\n0\n"
    "-1\n-1\n-1\n";

class TalkTablesTest : public gametest::RecordFixture {
 protected:
  // StoryManager and GuideManager come first because the loaders write into them.
  void SetUp() override {
    RecordFixture::SetUp();
    StoryManager::init();
    GuideManager::init();
    talks = LevelTalkInfoManager::init();
  }
  void TearDown() override {
    LevelTalkInfoManager::destroy();
    GuideManager::destroy();
    StoryManager::destroy();
    // Draws a test queued but did not use would otherwise be handed to the next test.
    clearQueuedRandomDraws();
    RecordFixture::TearDown();
  }
  // The second argument of a loader is the name its warnings begin with.
  void loadAll() {
    talks->clear();
    talks->loadStoryText(kStory, "story");
    talks->loadStartText(kStart, "start");
    talks->loadBossText(kBoss, "boss");
    talks->loadMissionText(kMission, "mission");
    talks->loadGuideText(kGuide, "guide");
  }
  // A missing talk and a talk without lines both read "null", so a test that needs the difference
  // must look at the pointer.
  static std::string firstLine(const LevelTalkInfo* talk) {
    return talk == nullptr || talk->lines.empty() ? "null" : talk->lines[0].text;
  }

  LevelTalkInfoManager* talks = nullptr;
};

// Texts keep the blank that follows the last number of their line, so the expected strings start
// with a space.
TEST_F(TalkTablesTest, StoryFileGivesTalksStagesAndEndTalks) {
  enginetest::LogCapture problems(engine::LogLevel::Warning);
  loadAll();
  EXPECT_TRUE(problems.empty()) << problems.texts().front();
  // The key is chapter times 1000000, level times 10000, stage times 100, plus 1 for the flag:
  // 3000000 + 120000 + 200 = 3120200.
  EXPECT_EQ(LevelTalkInfoManager::storyKey(3, 12, 2), 3120200);
  EXPECT_EQ(LevelTalkInfoManager::storyKey(3, 12, 2, true), 3120201);
  EXPECT_EQ(talks->getStoryTalks().count(3120100), 1u);
  // End talks use the same key layout, with 0 and 1 in the place of the stage for the two
  // outcomes.
  EXPECT_EQ(talks->getEndTalks().count(3120000), 1u);
  EXPECT_EQ(talks->getEndTalks().count(3120100), 1u);
  EXPECT_EQ(firstLine(talks->getTalkInfoFromEnd(3, 12, true, false)), " Well done!");
  EXPECT_EQ(firstLine(talks->getTalkInfoFromEnd(3, 12, false, false)), " Once more.");
  EXPECT_EQ(talks->getTalkInfoFromStory(3, 12, 1, true), nullptr);

  const LevelTalkInfo* first = talks->getTalkInfoFromStory(3, 12, 1, false);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->lines.size(), 2u);
  EXPECT_EQ(first->lines[1].speaker, 2u);
  EXPECT_EQ(first->lines[1].voice, 7u);
  EXPECT_EQ(first->lines[1].text, " Then let's find them, %s!");

  const std::vector<Story>& stories = StoryManager::getSingleton().getAllStories();
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_FALSE(stories[0].isBossStage);
  EXPECT_EQ(stories[0].bigHead, "");
  // "2 5 A 3 1 coin -1" is read as groups of kind, count and tag until the -1, which gives two
  // goals.
  ASSERT_EQ(stories[0].goals.size(), 2u);
  EXPECT_EQ(stories[0].goals[0].kind, 2);
  EXPECT_EQ(stories[0].goals[0].count, 5);
  EXPECT_EQ(stories[0].goals[0].tag, "A");
  EXPECT_EQ(stories[0].goals[1].kind, 3);
  EXPECT_EQ(stories[0].goals[1].count, 1);
  EXPECT_EQ(stories[0].goals[1].tag, "coin");
  // Closing the talk with 100 instead of 0 makes the stage a boss stage. Of the heads "big7" and
  // "big4" the last one becomes bigHead.
  EXPECT_TRUE(stories[1].isBossStage);
  EXPECT_EQ(stories[1].bigHead, "big4");
  EXPECT_EQ(stories[1].stage, 2);
}

TEST_F(TalkTablesTest, StartBossMissionAndGuideTalks) {
  loadAll();
  // Stored without a line, never returned.
  EXPECT_EQ(talks->getStartTalks().count(1020000), 1u);
  EXPECT_EQ(talks->getTalkInfoFromStart(1, 2, false), nullptr);
  EXPECT_EQ(firstLine(talks->getTalkInfoFromStart(1, 1, false)), " Welcome.");
  EXPECT_EQ(firstLine(talks->getTalkInfoFromEnd(1, 3, true, false)), " Won.");

  EXPECT_EQ(talks->getBossTalks().count(1203), 1u);
  EXPECT_EQ(talks->getBossTalks().at(1203).bossId, 12);
  EXPECT_EQ(talks->getBossTalks().at(1203).isBossTalk, 1);
  // The draw is a position among the boss's stored talks: for boss 12, 0 gives talk 1 and 1 gives
  // talk 3.
  queueRandomInts({0, 1, 0});
  EXPECT_EQ(firstLine(talks->getBossTalkInfo(12)), " One.");
  EXPECT_EQ(firstLine(talks->getBossTalkInfo(12)), " Three.");
  EXPECT_EQ(firstLine(talks->getBossTalkInfo(4)), " Four.");
  EXPECT_EQ(talks->getBossTalkInfo(5), nullptr);

  // Mission 3 or 4 by the draw; 4 has no talk. The second list only fills an empty first.
  queueRandomInts({3, 4, 5});
  EXPECT_EQ(firstLine(talks->getMissionTalkInfo(3)), " First.");
  EXPECT_EQ(talks->getMissionTalkInfo(3), nullptr);
  // Asking for mission 4 with a draw of 5 reaches talk 5, whose first list is empty, so its second
  // list supplies the line.
  EXPECT_EQ(firstLine(talks->getMissionTalkInfo(4)), " Second.");
  // The fixed seed is set before seeding by time so that the run repeats.
  setRandomFixedSeed(7);
  setRandomSeedByTime();
  int found = 0;
  for (int i = 0; i < 200; ++i) found += talks->getMissionTalkInfo(3) != nullptr;
  // An even choice between missions 3 and 4 finds a talk about 100 times in 200. The bounds lie 40
  // away, more than five standard deviations of about 7.
  EXPECT_GT(found, 60);
  EXPECT_LT(found, 140);
  // TearDown does not clear the seed, so this has to happen before an ASSERT below can leave the
  // test.
  clearRandomFixedSeed();

  // The guide talk without a line is kept; the goal line gives two goals.
  ASSERT_NE(talks->getGuideTalkInfo(1, 100, 2, false), nullptr);
  // Unlike a start talk, a guide talk without lines is returned, so callers must be ready for an
  // empty list.
  EXPECT_TRUE(talks->getGuideTalkInfo(1, 100, 2, false)->lines.empty());
  const std::vector<Story>& guides = GuideManager::getSingleton().getStories();
  ASSERT_EQ(guides.size(), 2u);
  ASSERT_EQ(guides[0].goals.size(), 2u);
  EXPECT_EQ(guides[0].goals[0].tag, "tag");
  EXPECT_EQ(guides[0].goals[0].count, 5);
  EXPECT_EQ(guides[0].goals[1].kind, 3);
  EXPECT_EQ(guides[0].goals[1].tag, "coin");
  EXPECT_TRUE(guides[1].goals.empty());
}

TEST_F(TalkTablesTest, TheStoryFormatsCornerCases) {
  struct Case {
    const char* name;
    const char* text;
    size_t talks, stories, endTalks;
  };
  const Case cases[] = {
      // A negative close stores the talk without a stage record.
      {"negative close", "1\n5\n1\n1 player\n1 0 Hi\n-1\n2\n1 player\n1 0 Two\n0\n-1\nend\n-1\n-1\n", 2, 1,
       0},
      // After the win talk a word other than "fail" is the discarded one.
      {"win without fail", "1\n5\n1\n1 player\n1 0 Hi\n0\n-1\nwin\n1 player\n1 0 W\n0\n-1\n-1\n", 1, 1, 1},
      // Numbers above 99 other than 100 are skipped in the story form.
      {"skipped numbers", "1\n5\n1\n1 player\n150 1 0 Hi\n0\n-1\nend\n", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also empties StoryManager's records; otherwise the story counts would climb from case to
    // case instead of staying at 1.
    talks->clear();
    talks->loadStoryText(c.text, c.name);
    EXPECT_EQ(talks->getStoryTalks().size(), c.talks);
    EXPECT_EQ(StoryManager::getSingleton().getAllStories().size(), c.stories);
    EXPECT_EQ(talks->getEndTalks().size(), c.endTalks);
  }
  // The last case is still loaded: 150 was passed over, and "1 0 Hi" after it was read as speaker,
  // voice and text.
  EXPECT_EQ(firstLine(talks->getTalkInfoFromStory(1, 5, 1, false)), " Hi");
}

// Cuts each sample file after every byte, from nothing up to the full text, as if it had been
// truncated.
TEST_F(TalkTablesTest, EveryPrefixLoadsAndKeepsWhatWasComplete) {
  LevelTalkInfoManager* t = talks;
  typedef std::function<void(const std::string&)> Loader;
  const std::vector<std::pair<const char*, Loader>> files = {
      {kStory, [t](const std::string& text) { t->loadStoryText(text, "cut"); }},
      {kStart, [t](const std::string& text) { t->loadStartText(text, "cut"); }},
      {kBoss, [t](const std::string& text) { t->loadBossText(text, "cut"); }},
      {kMission, [t](const std::string& text) { t->loadMissionText(text, "cut"); }},
      {kGuide, [t](const std::string& text) { t->loadGuideText(text, "cut"); }}};
  for (const auto& file : files) {
    const std::string text = file.first;
    size_t previous = 0;
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      enginetest::LogCapture log(engine::LogLevel::Warning);
      // Counting must start from zero for each prefix, or talks from the shorter one would hide a
      // loss.
      talks->clear();
      file.second(text.substr(0, cut));
      const size_t stored = talks->getStoryTalks().size() + talks->getStartTalks().size() +
                            talks->getEndTalks().size() + talks->getBossTalks().size() +
                            talks->getMissionTalks().size() + talks->getGuideTalks().size();
      // A longer prefix never loses a talk.
      EXPECT_GE(stored, previous) << cut;
      previous = stored;
      // Loading stops at the first word it cannot use, so one cut can cause one warning at most.
      EXPECT_LE(log.size(), 1u) << cut;
    }
  }
}

TEST_F(TalkTablesTest, BadTokensEndTheFileWithOneWarning) {
  enginetest::LogCapture log(engine::LogLevel::Warning);
  // Talk 1 is closed by its 0 and kept. Talk 2 has "x" where the head count belongs, which ends
  // the load.
  talks->loadBossText("1\n1\n1 boss\n1 Kept.\n0\n2\nx boss\n", "bad");
  EXPECT_EQ(talks->getBossTalks().size(), 1u);
  EXPECT_EQ(log.count("\"x\" is not a number"), 1u);
  // Resets the log alone. The boss talk stays stored, but it sits in another table and does not
  // disturb the story count.
  log.clear();
  talks->loadStoryText("1\n1\n1\n1 player\n1 0 Hi\n0\n2 3 A -1\nsoon\n", "bad");
  EXPECT_EQ(talks->getStoryTalks().size(), 1u);
  EXPECT_EQ(log.count("bad: \"soon\" is not a number"), 1u);
}

// Language 0 reads the "en" folder and language 1 the "cn" folder. Going back to 0 at the end
// shows that nothing of the second language stays behind.
TEST_F(TalkTablesTest, ASecondLoadInAnotherLanguageReplacesEverything) {
  Corvale::PlayerRecord& player = record();
  for (const auto& [folder, word] : {std::pair<const char*, const char*>{"en", "Hello"}, {"cn", "你好"}}) {
    const std::string story = std::string("1\n3\n1\n1 player\n1 0 ") + word + "\n0\n2 1 A -1\nend\n-1\n-1\n";
    ASSERT_TRUE(testsupport::writeFileBytes(
        docs.file((std::string("localeRes/") + folder + "/talk/story_talk.txt").c_str()), story));
    ASSERT_TRUE(testsupport::writeFileBytes(
        docs.file((std::string("localeRes/") + folder + "/team.txt").c_str()), word));
  }
  engine::FileUtils::getInstance()->setSearchPath(docs.path());
  for (int language : {0, 1, 0}) {
    player.language = language;
    talks->load();
    const char* word = language == 0 ? " Hello" : " 你好";
    EXPECT_EQ(talks->getStoryTalks().size(), 1u);
    EXPECT_EQ(firstLine(talks->getTalkInfoFromStory(1, 3, 1, false)), word);
    EXPECT_EQ(StoryManager::getSingleton().getAllStories().size(), 1u);
    // The team text is stored as the whole file, without the leading blank a talk line has, hence
    // the substr.
    EXPECT_EQ(talks->getTeamString(), std::string(word).substr(1));
  }
}

}  // namespace
