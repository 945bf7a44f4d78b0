/*
 * Checks the mission rules without any card: reading templates, computing targets and rewards,
 * starting and finishing missions, and keeping them across a restart. Templates are loaded first,
 * because starting a mission and restoring a saved id both look them up by type. A finished
 * mission moves from the running set to the completed queue, and its id also goes into a host
 * string, so that it survives until its card is taken. Running ids travel separately, in item 12
 * of the record. The manager, host and several global settings are shared, so tests change them
 * and TearDown restores the settings.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "framework/OctetsStream.h"
#include "framework/RandomHelpers.h"
#include "game/data/DataInit.h"
#include "game/data/StoryManager.h"
#include "game/panels/PlayerEditUI.h"
#include "tests/game/SaveFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::Mission;
using Corvale::MissionManager;

// Item 12 of missions 3 and 7, and of 3 and 99 (no template) with the int 5.
const std::string kThreeAndSeven("\x02\0\0\0\x03\0\0\0\x07\0\0\0\0\0\0\0", 16);
// Four little-endian 32-bit ints: the count 2, the ids 3 and 99 (0x63), and the closing 5. The
// length 16 must be given, since a string made from the pointer alone would end at the first zero
// byte.
const std::string kThreeAndNinetyNine("\x02\0\0\0\x03\0\0\0\x63\0\0\0\x05\0\0\0", 16);

// Empty when the variable is not set, so that the caller can still append "/assets" to it.
std::string sourceDir() {
  const char* source = std::getenv("GH_SOURCE_DIR");
  return source == nullptr ? std::string() : source;
}

// Builds one complete record that ends with its description. The id also appears in the title and
// description, so records made here can be told apart.
std::string templateLine(int id, const char* talk, int flag, float base, float dt) {
  return "missionID " + std::to_string(id) + " talkId " + talk + " possible 1 maxLevel 30 paramBase " +
         std::to_string(base) + " paramDt " + std::to_string(dt) + " ParamFlag " + std::to_string(flag) +
         " rewardCoinBase 100 rewardCoinDt 40 rewardExpBase 60 rewardExpDt 20 title T" + std::to_string(id) +
         " description D" + std::to_string(id) + "_%d\n";
}

// The tests change the show rate, the gambling lock and the random seed, which are all global.
// TearDown puts them back and drops the story manager so that no mode carries over.
class MissionsTest : public gametest::RecordFixture {
 protected:
  void TearDown() override {
    Corvale::StoryManager::destroy();
    Corvale::missionShowPer = 10;
    Corvale::s_isLockGambling = true;
    clearRandomFixedSeed();
    RecordFixture::TearDown();
  }
  MissionManager& missions() { return MissionManager::getSingleton(); }
  // The shipped templates.
  void loadShipped() {
    engine::FileUtils::getInstance()->setSearchPath(sourceDir() + "/assets");
    ASSERT_TRUE(missions().loadMissionInfoFromFile());
  }
  // The template must already be loaded: the looked-up pointer is dereferenced without a check.
  void start(int type) { ASSERT_TRUE(missions().addMission(*missions().getMissionInfoByType(type))); }
  std::string itemTwelve() {
    Corvale::OctetsStream part;
    missions().saveToOctStream(part);
    return gametest::bytesOf(part);
  }
};

// Growth goes in steps of ten levels. Level 25 has two steps: target 10 + 2 * 5 = 20, coins 100 +
// 2 * 40 = 180, experience 60 + 2 * 20.5 = 101. Level 45 has four for the rewards, but the target
// counts only to level 30: 10 + 3 * 5 = 25.
TEST_F(MissionsTest, TargetsAndRewardsFollowTheLevel) {
  Mission m;
  m.maxLevel = 30;
  m.paramBase = 10;
  m.paramDt = 5;
  m.rewardCoinBase = 100;
  m.rewardCoinDt = 40;
  m.rewardExpBase = 60;
  m.rewardExpDt = 20.5f;
  struct Case {
    int level, target, coins, exp;
  };
  // The target stops growing at maxLevel; the rewards do not.
  for (const Case& c : {Case{9, 10, 100, 60}, Case{25, 20, 180, 101}, Case{45, 25, 260, 142}}) {
    EXPECT_EQ(m.targetAt(c.level), c.target) << c.level;
    EXPECT_EQ(m.rewardCoinAt(c.level), c.coins) << c.level;
    EXPECT_EQ(m.rewardExpAt(c.level), c.exp) << c.level;
  }
  // Numbers from a file beyond the int range stay inside it.
  m.paramBase = 3.0e38f;
  EXPECT_EQ(m.targetAt(1), INT_MAX);
  m.paramBase = -3.0e38f;
  EXPECT_EQ(m.targetAt(1), INT_MIN);
}

// Flag 0 finishes at or below the target, flag 1 at or above it, and the unknown flag 2 not at
// all. Level 1 adds no step, so the target is plainly 20.
TEST_F(MissionsTest, ParamFlagComparesWithTheTarget) {
  Mission m;
  m.maxLevel = 30;
  m.paramBase = 20;
  struct Case {
    int flag;
    bool below, at, above;
  };
  for (const Case& c :
       {Case{0, true, true, false}, Case{1, false, true, true}, Case{2, false, false, false}}) {
    m.ParamFlag = c.flag;
    EXPECT_EQ(m.isFinishAt(19, 1), c.below) << c.flag;
    EXPECT_EQ(m.isFinishAt(20, 1), c.at) << c.flag;
    EXPECT_EQ(m.isFinishAt(21, 1), c.above) << c.flag;
  }
}

// The order in the file matters here: the record at index i must have id i + 1.
TEST_F(MissionsTest, TheShippedFileHoldsOneTemplatePerType) {
  loadShipped();
  const std::vector<Mission>& templates = missions().getTemplates();
  ASSERT_EQ(templates.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(templates[static_cast<size_t>(i)].missionID, i + 1);
  const Mission& speed = *missions().getMissionInfoByType(6);
  EXPECT_EQ(speed.talkId, 17);
  EXPECT_EQ(speed.title, "Speed Finder");
  EXPECT_EQ(speed.description, "Win a level in %d seconds or less");
  EXPECT_EQ(speed.targetAt(25), 35);
  // Every reload appends the records once more; the map keeps the first.
  ASSERT_TRUE(missions().loadMissionInfoFromFile());
  EXPECT_EQ(missions().getTemplates().size(), 30u);
}

// Checks the limits on random starts: at most four missions run, a running type is not drawn
// again, types 14 and 15 need level 15, and type 5 appears only with the online parameter on and
// the lock off.
TEST_F(MissionsTest, GenerateMissionKeepsItsRules) {
  loadShipped();
  Corvale::missionShowPer = 101;
  // Seeded once for all three cases, which share one sequence. Adding or reordering cases changes
  // the draws of the later ones.
  setRandomFixedSeed(7);
  struct Case {
    int level;
    bool gamblingNew;
    bool locked;
    bool lateTypes;
    bool gambling;
  };
  for (const Case& c : {Case{14, true, false, false, true}, Case{15, false, false, true, false},
                        Case{15, true, true, true, false}}) {
    record().level = c.level;
    host.onlineParams["GamblingNew"] = c.gamblingNew ? "1" : "0";
    host.addAnalytics();
    Corvale::s_isLockGambling = c.locked;
    std::set<int> started;
    for (int draw = 0; draw < 400; ++draw) {
      // A copy, not a reference, because generateMission() may add to the running set and the
      // comparison needs the state before it.
      const std::map<int, Mission> before = missions().getCurrentMissionSet();
      const Mission m = missions().generateMission();
      const size_t active = missions().getCurrentMissionSet().size();
      ASSERT_LE(active, 4u);
      // An id of -1 means that nothing was started, so the set must not have grown.
      if (m.missionID == -1) {
        EXPECT_EQ(active, before.size());
      } else {
        EXPECT_EQ(before.count(m.missionID), 0u) << m.missionID;
        started.insert(m.missionID);
      }
      // Full: nothing more starts; then clear it for the next draws.
      if (active == 4u) {
        EXPECT_EQ(missions().generateMission().missionID, -1);
        // Removing types that are not running is fine, so the whole range is simply cleared.
        for (int type = 1; type <= 15; ++type) missions().removeMission(type);
      }
    }
    EXPECT_EQ(started.count(14) + started.count(15) > 0, c.lateTypes) << c.level;
    EXPECT_EQ(started.count(5), c.gambling ? 1u : 0u) << c.level;
    for (int type = 1; type <= 15; ++type) missions().removeMission(type);
  }
}

// Three outcomes differ: no file and an empty file both return false, the first without a warning,
// while a lone End is a valid file with no records. Drawing from no templates must yield -1 even
// at the raised show rate.
TEST_F(MissionsTest, AnEmptyTemplateFileStartsNothing) {
  {
    enginetest::LogCapture log(engine::LogLevel::Warning);
    EXPECT_FALSE(missions().loadMissionInfoFromFile());
    EXPECT_TRUE(log.empty());
  }
  writeMissions("");
  EXPECT_FALSE(missions().loadMissionInfoFromFile());
  writeMissions("End\n");
  EXPECT_TRUE(missions().loadMissionInfoFromFile());
  Corvale::missionShowPer = 101;
  record();
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(missions().generateMission().missionID, -1);
}

// A report finishes a mission only if the mission of type kind + 1 runs, its target is met and the
// tutorial is not on. A report made during the tutorial is ignored and does not use up the
// mission, so the same report succeeds afterwards.
TEST_F(MissionsTest, ReportsFinishTheRunningMissionOfTheirType) {
  loadShipped();
  record().level = 1;
  start(7);   // Buy 3 items
  start(13);  // reported with 0
  EXPECT_FALSE(missions().checkMission(6, 2));
  EXPECT_FALSE(missions().checkMission(12 + 1, 0));  // type 14 is not running
  Corvale::StoryManager::init()->setMode(Corvale::STORY_MODE_TUTORIAL);
  EXPECT_FALSE(missions().checkMission(6, 3));
  EXPECT_FALSE(missions().checkMission(12, 0));
  Corvale::StoryManager::getSingleton().setMode(Corvale::STORY_MODE_NORMAL);
  EXPECT_TRUE(missions().checkMission(6, 3));
  EXPECT_TRUE(missions().checkMission(12, 0));
  // The mission left the running set with the report before, so repeating it finds nothing to
  // finish.
  EXPECT_FALSE(missions().checkMission(6, 3));
  EXPECT_FALSE(missions().hasMission(7));
  // The latest completion first.
  EXPECT_EQ(missions().getCompleteMissionTypeID(), 13);
  EXPECT_EQ(missions().getCompleteMissionTypeID(), 7);
  EXPECT_EQ(missions().getCompleteMissionTypeID(), -1);
  enginetest::LogCapture log(engine::LogLevel::Warning);
  // Kinds beyond either end of the table return false instead of being used as an index.
  EXPECT_FALSE(missions().checkMission(25, 0));
  EXPECT_FALSE(missions().checkMission(-1, 0));
  EXPECT_TRUE(log.contains("kind 25"));
}

// The test never calls checkMission(): changing the level through setCurLevel() is enough to
// finish mission 10 and queue it.
TEST_F(MissionsTest, TheLevelMissionFinishesOnTheSecondLevelReport) {
  loadShipped();
  Corvale::PlayerRecord& r = record();
  start(10);
  r.setCurLevel(2);
  EXPECT_FALSE(missions().hasMission(10));
  EXPECT_EQ(missions().getCompleteMissionTypeID(), 10);
}

// The achievement is chosen by the stored count before it is raised. A stored 1 unlocks
// finishMission1 and becomes 2, while a stored 0 only becomes 1.
TEST_F(MissionsTest, CompletionsReportTheirAchievements) {
  loadShipped();
  record();
  struct Case {
    int before;
    const char* achievement;
  };
  for (const Case& c : {Case{0, nullptr}, Case{1, "grp.finishMission1"}, Case{20, "grp.finishMission20"},
                        Case{100, "grp.finishMission100"}}) {
    host.ints["compeleMission"] = c.before;
    // Type 13 can start again in each case because finishing it removed it from the running set.
    start(13);
    enginetest::LogCapture log(engine::LogLevel::Info);
    ASSERT_TRUE(missions().checkMission(12, 0));
    EXPECT_EQ(host.ints["compeleMission"], c.before + 1);
    EXPECT_EQ(log.count("unlock Achievement:grp.finishMission"), c.achievement ? 1u : 0u) << c.before;
    if (c.achievement) {
      EXPECT_TRUE(log.contains(std::string("unlock Achievement:") + c.achievement));
    }
  }
}

// Mission 7 starts first, yet the bytes list 3 before 7, since the running set is a map ordered by
// id.
TEST_F(MissionsTest, ItemTwelveHoldsTheRunningIds) {
  loadShipped();
  record();
  start(7);
  start(3);
  EXPECT_EQ(itemTwelve(), kThreeAndSeven);
  MissionManager::destroy();
  MissionManager::init();
  // The new manager needs its templates before the bytes are read, or the ids would have nothing
  // to refer to.
  loadShipped();
  Corvale::OctetsStream part;
  part.append(kThreeAndSeven.data(), kThreeAndSeven.size());
  missions().loadFromOctStream(part);
  EXPECT_TRUE(missions().hasMission(3));
  EXPECT_TRUE(missions().hasMission(7));
  EXPECT_EQ(missions().getCurrentMissionSet().size(), 2u);
}

// An id the loaded templates do not know is warned about and not run, but it is written back in
// its place. The bytes out equal the bytes in, including the closing 5, so a save does not lose
// it.
TEST_F(MissionsTest, AnIdWithoutTemplateIsKeptAsStored) {
  loadShipped();
  record();
  Corvale::OctetsStream part;
  part.append(kThreeAndNinetyNine.data(), kThreeAndNinetyNine.size());
  enginetest::LogCapture log(engine::LogLevel::Warning);
  missions().loadFromOctStream(part);
  EXPECT_TRUE(log.contains("mission 99 has no template"));
  EXPECT_TRUE(missions().hasMission(3));
  EXPECT_FALSE(missions().hasMission(99));
  EXPECT_EQ(itemTwelve(), kThreeAndNinetyNine);
}

// Finished but unshown missions are kept in the host string, running ones in the record. Loading
// twice must not queue the same completion twice.
TEST_F(MissionsTest, AFinishedMissionWaitsForItsCardAcrossAKill) {
  loadShipped();
  Corvale::PlayerRecord& r = record();
  start(13);
  start(7);
  ASSERT_TRUE(missions().checkMission(12, 0));
  EXPECT_EQ(host.strings["pendingMissionCards"], "13");
  r.save();
  // A new process: a new manager, then the record's load, twice over.
  MissionManager::destroy();
  MissionManager::init();
  // The templates are not loaded explicitly this time, yet both the queued 13 and the running 7
  // have to come back.
  r.load();
  r.load();
  ASSERT_EQ(missions().getCompletedQueue().size(), 1u);
  EXPECT_EQ(missions().getCompletedQueue()[0].missionID, 13);
  EXPECT_TRUE(missions().hasMission(7));
  EXPECT_EQ(missions().getCompleteMissionTypeID(), 13);
  EXPECT_EQ(host.strings["pendingMissionCards"], "");
  EXPECT_EQ(missions().getCompleteMissionTypeID(), -1);
}

// The three entries have different fates: 4 has a template and is queued, 99 has none and stays in
// the string, and x is not a number and is dropped.
TEST_F(MissionsTest, AWaitingIdWithoutTemplateIsKept) {
  loadShipped();
  record();
  host.strings["pendingMissionCards"] = "99,4,x";
  Corvale::OctetsStream part;
  // Eight zero bytes are a count of 0 and a closing int of 0, so no mission is running and the
  // queue is filled from the string alone.
  part.append(std::string(8, '\0').data(), 8);
  missions().loadFromOctStream(part);
  ASSERT_EQ(missions().getCompletedQueue().size(), 1u);
  EXPECT_EQ(missions().getCompleteMissionTypeID(), 4);
  EXPECT_EQ(host.strings["pendingMissionCards"], "99");
}

// Only the %d is filled in. The translation also holds a %s, which must come out as plain text:
// given to printf as a format, it would read an argument that was never passed.
TEST_F(MissionsTest, ATranslatedDescriptionIsFilledSafely) {
  loadShipped();
  record().level = 1;
  loadLocale(
      "\"Buy %d items\" = \"\xE8\xB4\xAD\xE4\xB9\xB0%d\xE4\xBB\xB6%s\"\n\"Shopper\" = "
      "\"\xE8\xB4\xAD\"\nEnd\n");
  const Mission& shopper = *missions().getMissionInfoByType(7);
  // The expected text is split before the 3, because a hex escape takes in every hex digit that
  // follows and would swallow it.
  EXPECT_EQ(shopper.toDescriptionString(),
            "\xE8\xB4\xAD\xE4\xB9\xB0"
            "3\xE4\xBB\xB6%s");
  EXPECT_EQ(shopper.toTitleString(), "\xE8\xB4\xAD");
}

// Records completed before the trouble are kept and loading still returns true. An unknown word is
// skipped and reading goes on, so both records arrive. A bad number ends the reading, so the good
// record behind it is lost too.
TEST_F(MissionsTest, ABadTemplateFileKeepsTheCompleteRecords) {
  struct Case {
    const char* name;
    std::string text;
    size_t records;
    const char* logged;
  };
  const std::string one = templateLine(1, "single", 1, 3, 1);
  const std::string two = templateLine(2, "coin", 1, 3, 1);
  for (const Case& c : {
           Case{"unknown word", one + "colour red " + two + "End\n", 2, "unknown word \"colour\""},
           Case{"no End", one + two, 2, nullptr},
           Case{"cut-off record", one + two + "missionID 3 paramBase 4", 2, "record 3 is not closed"},
           Case{"not a number", one + "missionID 2 paramBase lots " + two, 1, "\"lots\" is not a number"},
       }) {
    // A new manager for each case, as loading appends to the templates already held and the counts
    // would add up.
    MissionManager::destroy();
    MissionManager::init();
    writeMissions(c.text);
    enginetest::LogCapture log(engine::LogLevel::Warning);
    EXPECT_TRUE(missions().loadMissionInfoFromFile()) << c.name;
    EXPECT_EQ(missions().getTemplates().size(), c.records) << c.name;
    // A null logged text means that the case must produce no warning at all.
    EXPECT_TRUE(c.logged ? log.contains(c.logged) : log.empty()) << c.name;
  }
  // The talk word "single" from the template is stored as the number 17.
  EXPECT_EQ(missions().getMissionInfoByType(1)->talkId, 17);
}

// Lines are filled in order of id, so mission 3 comes before 7 although it started later. Unused
// lines are empty.
TEST_F(MissionsTest, TheProfileLinesListTheRunningMissions) {
  loadShipped();
  record().level = 1;
  start(7);
  start(3);
  Corvale::PlayerEditUI* panel = Corvale::PlayerEditUI::getInstance();
  panel->setMissionUI();
  EXPECT_EQ(panel->getMissionLine(0)->getString(), "Collect coins worth 60 points in one coin level");
  EXPECT_EQ(panel->getMissionLine(1)->getString(), "Buy 3 items");
  EXPECT_EQ(panel->getMissionLine(2)->getString(), "");
  // Long text is scaled down to fit: the width that counts is the content width times the scale.
  EXPECT_LE(panel->getMissionLine(0)->getContentSize().width * panel->getMissionLine(0)->getScale(), 250.0f);
  // A finished mission leaves the lines at once.
  ASSERT_TRUE(missions().checkMission(2, 60));
  EXPECT_EQ(panel->getMissionLine(0)->getString(), "Buy 3 items");
  panel->release();
}

}  // namespace
