// The shipped locale tables against the keys the code passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/DataInit.h"
#include "game/data/GameResCopyLayer.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/MissionManager.h"
#include "game/data/OneOffRewards.h"
#include "game/data/StoreItemInfo.h"
#include "platform/VideoGiftButton.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"
#include "ui/AlertViewUI.h"

namespace {

using Corvale::GameResCopyLayer;
using Corvale::LocaleManager;
using Corvale::PlayerRecord;

// English has to stay first, because the language check below picks it out as kTables[0].
const char* const kTables[] = {"data/en.locale", "data/chs.locale", "data/cht.locale"};

// Keys from one source. The name goes into the failure message, so a missing key can be traced
// back.
struct KeyList {
  const char* name;
  std::vector<std::string> keys;
};

// Taking the array by reference keeps its length N, so an entry added to such an array is checked
// without a change here.
template <size_t N>
KeyList keyList(const char* name, const char* const (&keys)[N]) {
  return {name, std::vector<std::string>(keys, keys + N)};
}

// The key constants of the code; a new one joins here.
std::vector<KeyList> keyConstants() {
  namespace CT = Corvale::CatalogueTexts;
  namespace RT = Corvale::RewardTexts;
  return {
      {"GameResCopyLayer::kCopyText, kInitText", {GameResCopyLayer::kCopyText, GameResCopyLayer::kInitText}},
      keyList("PlayerRecord::kLevelPrefixes", PlayerRecord::kLevelPrefixes),
      keyList("PlayerRecord::kLevelNouns", PlayerRecord::kLevelNouns),
      keyList("PlayerRecord::kNotificationKeys", PlayerRecord::kNotificationKeys),
      keyList("LevelInfoManager::kChapterNames", Corvale::LevelInfoManager::kChapterNames),
      keyList("VideoGiftButton::kOutcomeKeys", Corvale::VideoGiftButton::kOutcomeKeys),
      {"CatalogueTexts",
       {CT::kEye, CT::kClock, CT::kBroom, CT::kBomb, CT::kRestart, CT::kBundleNote, CT::kCoinPack,
        CT::kFollow, CT::kWatch, CT::kShare, CT::kOfferWall, CT::kRate}},
      {"RewardTexts", {RT::kRated, RT::kFollowed, RT::kWatched, RT::kShared, RT::kTaskReward, RT::kBought}},
      keyList("AlertViewUI::kAlertTexts", Corvale::AlertViewUI::kAlertTexts),
  };
}

// A null from getenv must not reach std::string, so an unset variable becomes an empty string,
// which SetUp refuses.
std::string sourceDir() {
  const char* source = std::getenv("GH_SOURCE_DIR");
  return source == nullptr ? std::string() : source;
}

// C escapes of a plain literal: \", \\, \n, \t and \xHH.
std::string unescape(const std::string& literal) {
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied as it is.
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      out += literal[i];
      continue;
    }
    const char c = literal[++i];
    if (c == 'n') {
      out += '\n';
    } else if (c == 't') {
      out += '\t';
    } else if (c == 'x') {
      size_t used = 0;
      // At most two digits are read, and i stops on the last of them so that the loop's own step
      // moves past it. In \x41B, i goes from the x at index 1 to index 3, and B is read next.
      out += static_cast<char>(std::stoi(literal.substr(i + 1, 2), &used, 16));
      i += used;
    } else {
      out += c;
    }
  }
  return out;
}

// Every literal passed straight to getLocalizedString in the game's sources.
KeyList literalKeys() {
  KeyList list{"literals passed to getLocalizedString", {}};
  // Group 1 is the body of the literal, escaped quotes included. The closing bracket must follow
  // the literal directly, so a call with a variable or a joined string does not match; keys held
  // in constants come from keyConstants.
  const std::regex call(R"re(getLocalizedString\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
  for (const char* folder : {"framework", "platform", "ui", "game"}) {
    const std::filesystem::path root = sourceDir() + "/" + folder;
    // The directory iterator would throw on a missing folder.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      // The match iterators point into this string, so it has to stay alive through the loop
      // below.
      const std::string text = testsupport::readFileBytes(entry.path().string());
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
        list.keys.push_back(unescape((*it)[1]));
    }
  }
  return list;
}

// The conversions of a text as formatFromData reads them: the letter of each,
// "%%" left out.
std::string conversions(const std::string& text) {
  std::string letters;
  // For "%d%% of %5s" the result is "ds": d is taken, the pair %% is stepped over whole so that
  // its second % cannot open a conversion, and the width 5 is skipped.
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    size_t i = at + 1;
    if (i < text.size() && text[i] == '%') {
      at = i;
      continue;
    }
    while (i < text.size() && std::string("-+ 0123456789").find(text[i]) != std::string::npos) ++i;
    // A text that breaks off after a % gives a ?, so it does not compare equal to one without that
    // %.
    letters += i < text.size() ? text[i] : '?';
    at = i;
  }
  return letters;
}

class LocaleTablesTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the test does not go on with
    // an empty root.
    ASSERT_FALSE(sourceDir().empty());
    engine::FileUtils::getInstance()->setSearchPath(sourceDir() + "/assets");
  }
  void TearDown() override {
    // FileUtils is shared by the whole run, so the path must not carry over into later tests.
    engine::FileUtils::getInstance()->setSearchPath("");
    RecordFixture::TearDown();
  }
};

// Each table goes through three checks: the shape of the file, the code's keys with matching
// conversions, and the language of its values.
TEST_F(LocaleTablesTest, EveryKeyOfTheCodeIsInEveryTable) {
  std::vector<KeyList> lists = keyConstants();
  lists.push_back(literalKeys());
  // The shipped mission file's titles and descriptions.
  KeyList missions{"data/mission_Info.txt", {}};
  ASSERT_TRUE(Corvale::MissionManager::getSingleton().loadMissionInfoFromFile());
  for (const Corvale::Mission& mission : Corvale::MissionManager::getSingleton().getTemplates()) {
    missions.keys.push_back(mission.title);
    missions.keys.push_back(mission.description);
  }
  // Two keys for each mission, so 30 stands for 15 missions.
  EXPECT_EQ(missions.keys.size(), 30u);
  lists.push_back(missions);
  for (const char* path : kTables) {
    SCOPED_TRACE(path);
    // LF lines, "End" last, and every line before it an entry the parser reads.
    const std::string text = testsupport::readFileBytes(sourceDir() + "/assets/" + path);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text.substr(text.size() - 4), "End\n");
    // The End line is counted too: a file with two entries gives 3, then 2 after the decrement.
    size_t entryLines = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) ++entryLines;
    --entryLines;  // "End"
    {
      enginetest::LogCapture problems(engine::LogLevel::Warning);
      LocaleManager::init()->load(path);
      // The streamed text is evaluated only on failure, so front() is not called on an empty list.
      EXPECT_TRUE(problems.empty()) << problems.lines().front().text;
    }
    const auto& table = LocaleManager::getSingleton().getTable();
    // Fewer entries than lines: a line skipped, a stop before "End" or a repeated key.
    EXPECT_EQ(table.size(), entryLines);

    for (const KeyList& list : lists) {
      for (const std::string& key : list.keys) {
        const auto found = table.find(key);
        if (found == table.end()) {
          ADD_FAILURE() << list.name << ": \"" << key << "\" is missing";
          // Going on to the next key lets one run name each missing key, and keeps the end
          // iterator from being read below.
          continue;
        }
        // Arguments are matched by position, so the letters must agree in order as well: a
        // translation that turns "ds" into "sd" fails.
        EXPECT_EQ(conversions(found->second), conversions(key)) << key << " -> " << found->second;
      }
    }
    // Comparing pointers is enough, since path is a copy of an entry of kTables. An ASCII key must
    // map to itself in the English table; in the other two, a value needs at least one byte
    // outside ASCII.
    const bool english = path == kTables[0];
    for (const auto& [key, value] : table) {
      const auto nonAscii = [](const std::string& text) {
        // Where char is signed, a byte of 0x80 or more would be negative without the cast and the
        // test would miss it.
        return std::any_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      };
      if (english) {
        // The few Chinese keys of the code (alert messages) get English texts.
        if (!nonAscii(key) || nonAscii(value)) {
          EXPECT_EQ(value, key);
        }
      } else {
        // Translated: Chinese text, not the English key left in place.
        EXPECT_TRUE(nonAscii(value)) << key << " -> " << value;
      }
    }
  }
}

// The cases depend on their order: 3 expects the text that 2 left behind, and the last 0 shows
// that English can be loaded again over Chinese.
TEST_F(LocaleTablesTest, TheRecordsLanguagePicksTheTable) {
  LocaleManager::init();
  struct Case {
    int language;
    const char* chapter;
  };
  // Language 3 loads nothing and keeps the table before it.
  for (const Case& c : {Case{0, "Fairy Tale"}, Case{1, "童话世界"}, Case{2, "童話世界"}, Case{3, "童話世界"},
                        Case{0, "Fairy Tale"}}) {
    record().language = c.language;
    loadLanguage();
    EXPECT_EQ(LocaleManager::getLocalizedString("Fairy Tale"), c.chapter) << c.language;
  }
}

}  // namespace
