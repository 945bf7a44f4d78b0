/*
 * Checks how command-line arguments, passed without a program name, become run options, a request
 * for help or an error message. Each test looks at the outcome, then at the options of an accepted
 * line or the message of a refused one. Accepted and refused lines sit in tables, so a new flag or
 * a changed limit calls for rows there and in the list of flags that the usage text must name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/RunnerOptions.h"

namespace {

using desktop::CommandLine;
using Outcome = desktop::CommandLine::Outcome;

// The rows below fill these fields by position, so a new field must go into each row at the same
// place.
struct GoodLine {
  std::vector<std::string> args;
  // What the options must say; fields not named keep their defaults.
  bool headless;
  int frames;
  std::string script;
  std::string screenshot;
  // Kept apart from the value, since --seed=0 gives the same number as no seed at all.
  bool seedGiven;
  uint32_t seed;
  std::string docDir;
  std::string package;
};

TEST(RunnerOptions, GoodCommandLines) {
  const std::string defaultPackage = desktop::defaultPackagePath();
  // Both spellings of a value are covered, '--frames 120' and '--frames=5', as is a value with a
  // space in it. Two rows sit on the upper limits: 4294967295 is the largest uint32_t, and 5184000
  // is accepted while 5184001 is among the refused lines.
  const GoodLine cases[] = {
      {{}, false, 0, "", "", false, 0, "", defaultPackage},
      {{"--headless", "--frames", "120", "--screenshot", "out.png"},
       true,
       120,
       "",
       "out.png",
       false,
       0,
       "",
       defaultPackage},
      {{"--frames=5", "--seed=0", "--script", "a b.txt"},
       false,
       5,
       "a b.txt",
       "",
       true,
       0,
       "",
       defaultPackage},
      {{"--seed", "4294967295", "--doc-dir", "/tmp/doc", "--package", "p.zip"},
       false,
       0,
       "",
       "",
       true,
       4294967295u,
       "/tmp/doc",
       "p.zip"},
      {{"--frames", "5184000"}, false, 5184000, "", "", false, 0, "", defaultPackage},
  };
  for (const GoodLine& c : cases) {
    CommandLine line = desktop::parseCommandLine(c.args);
    std::string shown = testing::PrintToString(c.args);
    // ASSERT leaves the test at the first refused row, whose options would only add misleading
    // failures.
    ASSERT_EQ(line.outcome, Outcome::Run) << shown << ": " << line.error;
    EXPECT_EQ(line.options.headless, c.headless) << shown;
    EXPECT_EQ(line.options.frames, c.frames) << shown;
    EXPECT_EQ(line.options.scriptPath, c.script) << shown;
    EXPECT_EQ(line.options.screenshotPath, c.screenshot) << shown;
    EXPECT_EQ(line.options.seedGiven, c.seedGiven) << shown;
    EXPECT_EQ(line.options.seed, c.seed) << shown;
    EXPECT_EQ(line.options.docDir, c.docDir) << shown;
    EXPECT_EQ(line.options.packagePath, c.package) << shown;
  }
}

TEST(RunnerOptions, TheLevelFlagTakesAChapterOrSideMapANodeAndAType) {
  struct Level {
    std::string value;
    // The type is -1 when the value has no third part, because 0 is a type of its own: '2:3:0'
    // gives 0 and '1:1' gives -1.
    int map, node, type;
  };
  // Maps 8, 101 and 803 are accepted here, while 0, 9, 100 and 901 are refused among the bad
  // lines.
  for (const Level& c : {Level{"1:1", 1, 1, -1}, Level{"8:49:5", 8, 49, 5}, Level{"101:1", 101, 1, -1},
                         Level{"803:7:6", 803, 7, 6}, Level{"1:99", 1, 99, -1}, Level{"2:3:0", 2, 3, 0}}) {
    CommandLine line = desktop::parseCommandLine({"--level", c.value});
    ASSERT_EQ(line.outcome, Outcome::Run) << c.value << ": " << line.error;
    EXPECT_TRUE(line.options.levelGiven);
    EXPECT_EQ(line.options.levelMap, c.map) << c.value;
    EXPECT_EQ(line.options.levelNode, c.node) << c.value;
    EXPECT_EQ(line.options.levelType, c.type) << c.value;
  }
  EXPECT_FALSE(desktop::parseCommandLine({}).options.levelGiven);
}

TEST(RunnerOptions, AResultTakesItsFiveValues) {
  CommandLine line = desktop::parseCommandLine({"--result", "0,1,300,120,2"});
  ASSERT_EQ(line.outcome, Outcome::Run) << line.error;
  EXPECT_TRUE(line.options.resultGiven);
  // The inner parentheses keep the commas of the array from splitting the macro's arguments.
  EXPECT_EQ(line.options.result, (std::array<int, 5>{0, 1, 300, 120, 2}));
  EXPECT_FALSE(desktop::parseCommandLine({}).options.resultGiven);
}

TEST(RunnerOptions, HelpWinsOverTheOtherFlags) {
  EXPECT_EQ(desktop::parseCommandLine({"--help"}).outcome, Outcome::Help);
  // The flag stands between two good ones, so it must win over what comes before it as well as
  // after it.
  EXPECT_EQ(desktop::parseCommandLine({"--headless", "--help", "--frames", "3"}).outcome, Outcome::Help);
}

TEST(RunnerOptions, BadCommandLinesNameWhatIsWrong) {
  struct Bad {
    std::vector<std::string> args;
    std::string error;  // a part of the message
  };
  // A number must fill its whole value: '12x' and ' 7' are refused, neither cut nor trimmed. The
  // twenty-digit frame count does not fit in 64 bits and must be refused rather than wrap round to
  // a small number; 4294967296 is one more than a uint32_t holds. Level types 7 and 9 get a
  // message of their own, while 10 gets the one about the range.
  const Bad cases[] = {
      {{"--bogus"}, "unknown flag '--bogus'"},
      {{"-h"}, "unknown flag '-h'"},
      {{"game.zip"}, "unexpected argument 'game.zip'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number"},
      {{"--frames", "-3"}, "got '-3'"},
      {{"--frames", "12x"}, "got '12x'"},
      {{"--frames", "5184001"}, "got '5184001'"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--frames="}, "--frames needs a non-empty value"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--seed", " 7"}, "got ' 7'"},
      {{"--script", ""}, "--script needs a non-empty value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "3", "--frames", "4"}, "--frames is given twice"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"--level", "9:1"}, "map 9 is neither"},
      {{"--level", "0:1"}, "map 0 is neither"},
      {{"--level", "901:1"}, "map 901 is neither"},
      {{"--level", "100:1"}, "map 100 is neither"},
      {{"--level", "1:0"}, "node 0"},
      {{"--level", "1:1:7"}, "level type 7 has no world"},
      {{"--level", "1:1:9"}, "level type 9 has no world"},
      {{"--level", "1:1:10"}, "outside 0 to 6"},
      {{"--level", "1"}, "--level needs C:N"},
      {{"--level", "1:2:3:4"}, "--level needs C:N"},
      {{"--level", "a:1"}, "--level needs C:N"},
      {{"--level", "1:-1"}, "--level needs C:N"},
      {{"--result", "0,1,300,120"}, "--result needs KIND,WIN,EXP,COINS,GRADE"},
      {{"--result", "0,1,300,120,2,5"}, "got '0,1,300,120,2,5'"},
      {{"--result", "3,1,0,0,0"}, "kind 0 to 2"},
      {{"--result", "0,2,0,0,0"}, "win 0 or 1"},
      {{"--result", "0,1,-5,0,0"}, "got '0,1,-5,0,0'"},
      {{"--result", "0,1,,0,0"}, "--result needs"},
  };
  for (const Bad& c : cases) {
    CommandLine line = desktop::parseCommandLine(c.args);
    std::string shown = testing::PrintToString(c.args);
    EXPECT_EQ(line.outcome, Outcome::Error) << shown;
    // Looks for the part anywhere in the message, so the wording around it may change without
    // breaking a row.
    EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << " gave: " << line.error;
  }
}

TEST(RunnerOptions, UsageNamesEveryFlag) {
  std::string usage = desktop::usageText("glimmerhunt2");
  // The list is kept by hand: a flag that is missing here can also be missing from the usage text
  // unnoticed.
  for (const char* flag : {"--doc-dir", "--package", "--headless", "--frames", "--script", "--screenshot",
                           "--seed", "--level", "--result", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
