/*
 * Writes small text files into a scratch directory and checks what two readers make of them:
 * LocaleManager, which maps keys to translated texts, and KeywordStringVerifier, which refuses
 * names by a word list. Both go through the engine's FileUtils, so its search path has to be set
 * before they load. A key without an entry comes back unchanged, and a missing file means an empty
 * table or list without a warning. The last test runs the shipped word list instead of a scratch
 * one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/KeywordStringVerifier.h"
#include "framework/LocaleManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::KeywordStringVerifier;
using Corvale::LocaleManager;

// Files are read through the engine's file utilities, from a scratch search path.
class LocaleTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::getInstance()->setSearchPath(dir.path()); }
  // Both are shared instances; left alive, they would carry a table and a search path into the
  // next test.
  void TearDown() override {
    LocaleManager::destroy();
    engine::FileUtils::destroyInstance();
  }
  // A failed ASSERT returns from this helper only; the calling test goes on.
  void write(const char* name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFileBytes(dir.file(name), text));
  }

  testsupport::ScratchDirectory dir;
};

TEST_F(LocaleTextsTest, ParsesEntriesUntilTheEnd) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<std::string, std::string>> lookups;
    size_t skippedLines;
  };
  const Case cases[] = {
      {"an entry", R"("Play" = "Jouer")", {{"Play", "Jouer"}, {"Jouer", "Jouer"}}, 0},
      {"text outside the quotes",
       R"(x "Play" : "Jouer" y)"
       "\n",
       {{"Play", "Jouer"}},
       0},
      {"UTF-8 and blanks kept", "\"Tiny \" = \"见习\"\n", {{"Tiny ", "见习"}, {"Tiny", "Tiny"}}, 0},
      {"End stops",
       "\"a\" = \"1\"\n\"b\" = \"2\"\nEnd\n\"c\" = \"3\"\n",
       {{"a", "1"}, {"b", "2"}, {"c", "c"}},
       0},
      {"a line without a quote stops",
       "\"a\" = \"1\"\nnothing\n\"c\" = \"3\"\n",
       {{"a", "1"}, {"c", "c"}},
       0},
      {"an empty line stops", "\"a\" = \"1\"\n\n\"c\" = \"3\"\n", {{"c", "c"}}, 0},
      {"three quotes are skipped",
       "\"a\" = \"1\"\n\"b\" = \"2\n\"c\" = \"3\"\n",
       {{"a", "1"}, {"b", "b"}, {"c", "3"}},
       1},
      {"one quote is skipped", "\"a\" = \"1\"\n\"b = 2\n\"c\" = \"3\"\n", {{"c", "3"}}, 1},
      {"the first of a repeated key wins", "\"a\" = \"1\"\n\"a\" = \"2\"\n", {{"a", "1"}}, 0},
      {"CR LF lines",
       "\"a\" = \"1\"\r\n\"b\" = \"2\"\r\nEnd\r\n\"c\" = \"3\"\r\n",
       {{"a", "1"}, {"b", "2"}, {"c", "c"}},
       0},
      {"an empty file", "", {{"a", "a"}}, 0},
  };
  for (const Case& c : cases) {
    write("t.locale", c.file);
    enginetest::LogCapture log(engine::LogLevel::Info);
    // init gives the same instance on each turn, so load has to replace the table: the empty file
    // must lose the "a" of the row before it.
    LocaleManager::init()->load("t.locale");
    for (const auto& [key, value] : c.lookups)
      EXPECT_EQ(LocaleManager::getLocalizedString(key), value) << c.what;
    EXPECT_EQ(log.count("t.locale line 2: an entry needs four double quotes", engine::LogLevel::Warning),
              c.skippedLines)
        << c.what;
    EXPECT_EQ(log.count("language fileName t.locale"), 1u);
    EXPECT_EQ(log.count("delete fileName t.locale"), 1u);
  }
}

TEST_F(LocaleTextsTest, WithoutATableTheKeyComesBack) {
  EXPECT_EQ(LocaleManager::getLocalizedString("Play"), "Play");  // no instance
  write("t.locale", R"("Play" = "Jouer")");
  LocaleManager* locale = LocaleManager::init();
  EXPECT_EQ(LocaleManager::init(), locale);
  locale->load("t.locale");
  ASSERT_EQ(LocaleManager::getLocalizedString("Play"), "Jouer");
  {
    // A missing file empties the table, and the reader writes no miss line.
    enginetest::LogCapture log(engine::LogLevel::Warning);
    locale->load("missing.locale");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(LocaleManager::getLocalizedString("Play"), "Play");
  // Filled again first, so the empty table after load(nullptr) comes from that call and not from
  // the missing file.
  locale->load("t.locale");
  locale->load(nullptr);
  EXPECT_TRUE(locale->getTable().empty());
}

TEST_F(LocaleTextsTest, NameFilterRefusesContainedAndContainingNames) {
  struct Case {
    const char* words;  // the "sv.key" file; null: none
    std::vector<std::pair<std::string, bool>> names;
  };
  // A name is refused if it contains a word or lies within one: for "abc" both "xabcx" and "ab"
  // fail. An empty name lies within every word, so it passes only with an empty list. Letter case
  // counts.
  const Case cases[] = {
      {"abc\n", {{"xabcx", false}, {"ab", false}, {"abc", false}, {"abd", true}, {"", false}, {"ABC", true}}},
      {"", {{"", true}, {"anything", true}}},
      {nullptr, {{"", true}, {"abc", true}}},
      // The last word needs no line break; every ASCII blank separates.
      {"one\r\n\t two\vthree\fx", {{"xtwox", false}, {"hree", false}, {"onetwo", false}, {"yz", true}}},
      // Separators are ASCII bytes only: the no-break space inside a word keeps it whole.
      {"p\u00A0q\n管理员\n", {{"zq", true}, {"xp\u00A0qx", false}, {"管理员小王", false}, {"小王", true}}},
  };
  for (const Case& c : cases) {
    // Removes the file of the row before, so that the row with null finds none.
    std::remove(dir.file("sv.key").c_str());
    if (c.words != nullptr) write("sv.key", c.words);
    KeywordStringVerifier verifier;
    enginetest::LogCapture log(engine::LogLevel::Warning);
    verifier.init();
    EXPECT_TRUE(log.empty());
    for (const auto& [name, ok] : c.names)
      EXPECT_EQ(verifier.isStringOk(name), ok) << (c.words ? c.words : "(no file)") << " / " << name;
  }
}

TEST_F(LocaleTextsTest, ShippedNameFilter) {
  const char* source = std::getenv("GH_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  // Replaces the scratch path of SetUp with the real assets.
  engine::FileUtils::getInstance()->setSearchPath(std::string(source) + "/assets");
  KeywordStringVerifier verifier;
  verifier.init();
  for (const char* name : {"Tom", "Lily", "小明", "NoName"}) EXPECT_TRUE(verifier.isStringOk(name)) << name;
  for (const char* name : {"admin123", "管理员小王", "ADMIN", "Official", "客服"})
    EXPECT_FALSE(verifier.isStringOk(name)) << name;

  // Short Latin words would refuse ordinary short names.
  const std::string words = testsupport::readFileBytes(std::string(source) + "/assets/sv.key");
  size_t count = 0;
  for (size_t at = 0; at < words.size();) {
    const size_t end = words.find('\n', at);
    // Without this stop, npos + 1 would wrap to 0 and the loop would start over for ever.
    ASSERT_NE(end, std::string::npos) << "one word a line, each closed";
    const std::string word = words.substr(at, end - at);
    at = end + 1;
    ++count;
    ASSERT_FALSE(word.empty());
    const bool latin =
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (latin) {
      EXPECT_GE(word.size(), 4u) << word;
    }
  }
  EXPECT_GE(count, 80u);
  EXPECT_LE(count, 150u);
}

}  // namespace
