/*
 * Checks the shipped data files themselves: skills, characters, side maps and the level table. The
 * loaders run against the real assets folder once for each language, the results are copied into
 * LoadedTables, and the copies are compared, so that ids, costs and positions agree between
 * languages. The helpers before the fixture check the small text notations for rewards and unlock
 * conditions. Loading is done under a log capture, where a warning counts as a failure.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/CharacterInfo.h"
#include "game/data/DivPointInfo.h"
#include "game/data/LevelInfoManager.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::CharacterInfo;
using Corvale::DivPointInfo;
using Corvale::SkillInfoManager;

// "name_count" items joined by "+", closed by "End".
bool isRewardString(const std::string& text) {
  // Walks from one "+" to the next: "eye_2+coin_30+End" checks "eye_2", "coin_30" and then meets
  // "End".
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = text.find('+', start);
    const std::string item = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    // End has to be the last item; "End+" is refused.
    if (item == "End") return plus == std::string::npos;
    // The last underscore splits name and count, so a name may hold underscores itself.
    const std::size_t underscore = item.rfind('_');
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == item.size()) return false;
    if (item.find_first_not_of("0123456789", underscore + 1) != std::string::npos) return false;
    // An item with nothing after it means that End is lacking.
    if (plus == std::string::npos) return false;
    start = plus + 1;
  }
}

// The item names of a reward string that the reward reader knows.
bool hasOnlyKnownItems(const std::string& text) {
  static const std::set<std::string> s_known = {"eye",     "time",  "bomb", "coin",
                                                "restart", "clear", "char", "luckyspin"};
  // An item counts only if a "+" follows, so the closing End is not looked up.
  for (std::size_t start = 0, plus; (plus = text.find('+', start)) != std::string::npos; start = plus + 1) {
    std::string name = text.substr(start, text.rfind('_', plus) - start);
    // tolower is undefined for a negative char, hence the step through unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!s_known.count(name)) return false;
  }
  return true;
}

// Exactly one "smalllevel_<n>+" condition (letter case aside).
bool isOneLevelCondition(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string type = "smalllevel_";
  // Size + 2 leaves room for one digit and the "+".
  if (lower.compare(0, type.size(), type) != 0 || lower.size() < type.size() + 2 || lower.back() != '+')
    return false;
  // The first character that is no digit must be the last one: in "smalllevel_12+" it is index 13
  // of 14 characters. A second condition after the first would make the text longer and fail.
  return lower.find_first_not_of("0123456789", type.size()) == lower.size() - 1;
}

// One language's tables by value, as the next load puts another language into the same shared
// maps.
struct LoadedTables {
  std::vector<std::pair<int, int>> skills;  // type, maxLevel
  std::vector<int> skillCosts;
  std::set<int> characterIds;
  std::vector<int> sideMapIds;
  std::vector<std::vector<int>> sideMapNumbers;  // mapX, mapY, gateX, gateY, stageLevel
  std::vector<std::string> sideMapRewards;       // image and reward string
};

class AuthoredDataTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    const char* source = std::getenv("GH_SOURCE_DIR");
    // A fatal failure here keeps the test body from running, so a test can use the variable
    // without checking it again.
    ASSERT_NE(source, nullptr);
    engine::FileUtils::getInstance()->setSearchPath(std::string(source) + "/assets");
  }
  void TearDown() override {
    // The file utilities are shared, so the assets path must not stay behind.
    engine::FileUtils::getInstance()->setSearchPath("");
    RecordFixture::TearDown();
  }
};

TEST_F(AuthoredDataTest, TablesOfEveryLanguageAgree) {
  std::vector<LoadedTables> languages;
  for (int language : {0, 1, 2}) {
    // Set before the loads, which depend on it.
    record().language = language;
    {
      enginetest::LogCapture problems(engine::LogLevel::Warning);
      SkillInfoManager::init()->load();
      CharacterInfo::load();
      DivPointInfo::load();
      // The streamed text is built only on failure, so front() is not called on an empty list.
      EXPECT_TRUE(problems.empty()) << "language " << language << ": " << problems.lines().front().text;
    }

    LoadedTables t;
    for (int type = 0; type < 15; ++type) {
      const Corvale::SkillInfo* info = SkillInfoManager::getSingleton().getSkillInfo(type);
      ASSERT_NE(info, nullptr) << "language " << language << " skill " << type;
      t.skills.emplace_back(type, info->maxLevel);
      t.skillCosts.push_back(info->baseCost);
      EXPECT_GE(info->baseCost, 100);
      EXPECT_LE(info->baseCost, 300);
      // Exactly three "%d" in the condition.
      std::size_t conversions = 0;
      // Steps past "%" and the character after it, so "%%" counts as one conversion and fails the
      // check for 'd'.
      for (std::size_t at = info->conditionFormat.find('%'); at != std::string::npos;
           at = info->conditionFormat.find('%', at + 2)) {
        EXPECT_EQ(info->conditionFormat[at + 1], 'd') << info->conditionFormat;
        ++conversions;
      }
      EXPECT_EQ(conversions, 3u) << info->conditionFormat;
    }
    EXPECT_EQ(SkillInfoManager::getSingleton().size(), 15u);
    for (const auto& entry : CharacterInfo::m_dataMap) {
      t.characterIds.insert(entry.first);
      EXPECT_FALSE(entry.second.name.empty()) << entry.first;
    }
    for (const auto& entry : DivPointInfo::m_dataMap) {
      const DivPointInfo& p = entry.second;
      t.sideMapIds.push_back(entry.first);
      t.sideMapNumbers.push_back({p.mapX, p.mapY, p.gateX, p.gateY, p.stageLevel});
      t.sideMapRewards.push_back(p.rewardImage + " " + p.rewardText);
      EXPECT_TRUE(isRewardString(p.rewardText)) << entry.first << ": " << p.rewardText;
      EXPECT_TRUE(hasOnlyKnownItems(p.rewardText)) << entry.first << ": " << p.rewardText;
      EXPECT_TRUE(isOneLevelCondition(p.unlockConditions)) << entry.first << ": " << p.unlockConditions;
    }
    languages.push_back(t);
  }
  // 12 + 8 ids, the 20 records that the raw character files are checked for below.
  std::set<int> expectedIds;
  for (int id = 1; id <= 12; ++id) expectedIds.insert(id);
  for (int id = 101; id <= 108; ++id) expectedIds.insert(id);
  EXPECT_EQ(languages[0].characterIds, expectedIds);
  EXPECT_EQ(languages[0].sideMapIds.size(), 24u);
  const int expectedMax[15] = {8, 5, 5, 5, 8, 5, 5, 8, 6, 5, 8, 8, 5, 5, 5};
  for (int type = 0; type < 15; ++type)
    EXPECT_EQ(languages[0].skills[type].second, expectedMax[type]) << type;
  // Language 0 is checked against fixed values above; the others have to equal it.
  for (std::size_t i = 1; i < languages.size(); ++i) {
    EXPECT_EQ(languages[i].skills, languages[0].skills) << i;
    EXPECT_EQ(languages[i].skillCosts, languages[0].skillCosts) << i;
    EXPECT_EQ(languages[i].characterIds, languages[0].characterIds) << i;
    EXPECT_EQ(languages[i].sideMapIds, languages[0].sideMapIds) << i;
    EXPECT_EQ(languages[i].sideMapNumbers, languages[0].sideMapNumbers) << i;
    EXPECT_EQ(languages[i].sideMapRewards, languages[0].sideMapRewards) << i;
  }
}

// The loaders drop repeats silently, so the files are counted line by line.
TEST_F(AuthoredDataTest, FilesHoldNoRepeatedIds) {
  const std::string root = std::string(std::getenv("GH_SOURCE_DIR")) + "/assets/localeRes/";
  for (const char* folder : {"en", "cn", "zhk"}) {
    const std::string skills = testsupport::readFileBytes(root + folder + "/skillInfo.txt");
    std::set<int> types;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < skills.size(); at = skills.find('\n', at) + 1) {
      const int type = std::atoi(skills.c_str() + at);
      // A negative number ends the list; 0 is a skill type.
      if (type < 0) break;
      EXPECT_TRUE(types.insert(type).second) << folder << " skill " << type;
      ++lines;
    }
    EXPECT_EQ(lines, 15u) << folder;
    const std::string characters = testsupport::readFileBytes(root + folder + "/charInfo.txt");
    std::set<int> ids;
    std::size_t records = 0;
    std::size_t at = 0;
    while (at < characters.size()) {
      const int id = std::atoi(characters.c_str() + at);
      // Character ids start at 1, so 0, which atoi also gives for text, ends the list.
      if (id <= 0) break;
      EXPECT_TRUE(ids.insert(id).second) << folder << " character " << id;
      ++records;
      // A record takes six lines, with the id at the start of the first.
      for (int line = 0; line < 6; ++line) at = characters.find('\n', at) + 1;
    }
    EXPECT_EQ(records, 20u) << folder;
  }
}

// Every chapter: 50 nodes on one walk, the level types by level number, its
// boss last; every side map: 6 nodes. All on the 480 x 320 map.
TEST_F(AuthoredDataTest, LevelTableHoldsEveryChapterAndSideMap) {
  enginetest::LogCapture problems(engine::LogLevel::Warning);
  const Corvale::LevelInfoManager& table = *Corvale::LevelInfoManager::init();
  // 8 chapters and 3 side maps for each: 8 + 24.
  EXPECT_EQ(table.size(), 32u);
  // Index 0 is the first level; those not set below have type 0.
  std::vector<int> expectedTypes(50, 0);
  for (int n : {3, 26}) expectedTypes[n] = 5;
  for (int n : {7, 17, 27, 37, 47}) expectedTypes[n] = 1;
  for (int n : {12, 24, 36, 49}) expectedTypes[n] = 2;
  for (int n : {15, 40}) expectedTypes[n] = 3;
  std::vector<int> ids;
  for (int chapter = 1; chapter <= 8; ++chapter) {
    ids.push_back(chapter);
    // Chapter 3 has the side maps 301 to 303.
    for (int k = 1; k <= 3; ++k) ids.push_back(chapter * 100 + k);
  }
  for (int id : ids) {
    SCOPED_TRACE(id);
    const Corvale::LevelInfo* info = table.getLevelInfo(id);
    ASSERT_NE(info, nullptr);
    const std::size_t nodes = id < 100 ? 50 : 6;
    EXPECT_EQ(info->nodes.size(), nodes);
    // One path between each two neighbouring nodes, so one fewer than nodes.
    EXPECT_EQ(info->paths.size(), nodes - 1);
    // A side map shares the boss index of its chapter: 302 / 100 is 3.
    EXPECT_EQ(info->bossIndex, id < 100 ? id : id / 100);
    EXPECT_NE(info->theme, 0);
    if (id < 100) {
      EXPECT_EQ(info->levelTypes, expectedTypes);
    }
    EXPECT_EQ(info->levelTypes.back(), 2) << "a map ends on its boss";
    for (const auto& path : info->paths) {
      for (const engine::Point& p : path) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 480 && p.y >= 0 && p.y <= 320) << p.x << ", " << p.y;
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.texts().front();
  Corvale::LevelInfoManager::destroy();
}

}  // namespace
