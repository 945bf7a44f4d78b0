/*
 * Checks the text format that drives a run: a line holds a frame number, an event and its
 * arguments, and blank lines and text after # are skipped. parse takes the text, a name for its
 * messages and a place for the error, and keeps the events in the order of the lines. Some rules
 * span lines, so parsing carries state: frames may not go back, a touch must be down before it
 * moves or rises, and nothing may follow quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/RunnerScript.h"

namespace {

using desktop::RunnerScript;
using desktop::ScriptEvent;
using Kind = desktop::ScriptEvent::Kind;

TEST(RunnerScript, ReadsEveryKindOfLine) {
  const char* text =
      "# a level's first touches\n"
      "\n"
      "0 down 10 20\n"
      "  3 move 12.5 -4e1   # dragged below the screen\n"
      "3 down 300 200 2\n"
      "4 up 13 21 0\n"
      "4 up 1 2 2\n"
      "10 back\n"
      "11 background\n"
      "12 foreground\n"
      "12 screenshot shots/a.png\n"
      "20 quit\n";
  RunnerScript script;
  std::string error;
  ASSERT_TRUE(script.parse(text, "play.txt", &error)) << error;
  const auto& e = script.events();
  // Twelve lines, less the comment and the blank one.
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[0].kind, Kind::Down);
  EXPECT_EQ(e[0].line, 3);
  // A touch without an id gets id 0.
  EXPECT_EQ(e[0].touchId, 0);
  EXPECT_EQ(e[1].kind, Kind::Move);
  EXPECT_EQ(e[1].frame, 3);
  EXPECT_FLOAT_EQ(e[1].x, 12.5f);
  EXPECT_FLOAT_EQ(e[1].y, -40.0f);
  EXPECT_EQ(e[2].touchId, 2);
  EXPECT_EQ(e[4].kind, Kind::Up);
  EXPECT_EQ(e[4].touchId, 2);
  EXPECT_EQ(e[5].kind, Kind::Back);
  EXPECT_EQ(e[6].kind, Kind::Background);
  EXPECT_EQ(e[7].kind, Kind::Foreground);
  EXPECT_EQ(e[8].kind, Kind::Screenshot);
  EXPECT_EQ(e[8].file, "shots/a.png");
  EXPECT_EQ(e[9].kind, Kind::Quit);
  EXPECT_EQ(script.quitFrame(), 20);
}

TEST(RunnerScript, AScriptWithoutQuitHasNoQuitFrame) {
  RunnerScript script;
  std::string error;
  ASSERT_TRUE(script.parse("5 back\n", "s", &error));
  // Frame 0 is a valid place for an event, so -1 stands for no quit.
  EXPECT_EQ(script.quitFrame(), -1);
  // The same object is parsed into again: the event of the first text must be gone, and an empty
  // text is a valid script.
  ASSERT_TRUE(script.parse("", "s", &error));
  EXPECT_TRUE(script.events().empty());
}

TEST(RunnerScript, MalformedLinesNameFileLineAndReason) {
  struct Bad {
    const char* text;
    const char* error;  // the whole "<file>:<line>: " prefix and a part of the reason
  };
  // The order follows the parse: the frame, the event's name, its arguments, and then the rules
  // that look back at earlier lines. 1e99 is refused because it is beyond the largest float, about
  // 3.4e38. In the row with two ups, the first ends touch 0, so the second finds it no longer
  // down.
  const Bad cases[] = {
      {"x down 1 2\n", "s.txt:1: the frame must be a whole number"},
      {"-1 back\n", "s.txt:1: the frame must be a whole number"},
      {"# only\n\n4\n", "s.txt:3: an event must follow the frame"},
      {"1 jump\n", "s.txt:1: unknown event 'jump'"},
      {"1 DOWN 1 2\n", "s.txt:1: unknown event 'DOWN'"},
      {"1 down 5\n", "s.txt:1: down needs <x> <y> [<id>]"},
      {"1 down a 5\n", "s.txt:1: down: x must be a number, got 'a'"},
      {"1 down 5 nan\n", "s.txt:1: down: y must be a number, got 'nan'"},
      {"1 down 5 1e99\n", "s.txt:1: down: y must be a number"},
      {"1 down 5 6 -1\n", "s.txt:1: down: the touch id must be a whole number from 0 to 31"},
      {"1 down 5 6 32\n", "s.txt:1: down: the touch id"},
      {"1 down 5 6 1 extra\n", "s.txt:1: unexpected 'extra' after down"},
      {"1 back now\n", "s.txt:1: unexpected 'now' after back"},
      {"1 screenshot\n", "s.txt:1: screenshot needs a file"},
      {"1 screenshot a.png b.png\n", "s.txt:1: unexpected 'b.png' after screenshot"},
      {"5 back\n3 back\n", "s.txt:2: frame 3 comes before frame 5 of line 1"},
      {"1 down 1 1\n2 down 2 2\n", "s.txt:2: touch 0 is already down"},
      {"1 down 1 1 1\n2 move 2 2\n", "s.txt:2: touch 0 is not down"},
      {"1 down 1 1\n2 up 2 2\n3 up 2 2\n", "s.txt:3: touch 0 is not down"},
      {"9 quit\n9 back\n", "s.txt:2: nothing may follow the quit of line 1"},
      {"1 host\n", "s.txt:1: host needs a callback"},
      {"1 host payMe 5\n", "s.txt:1: unknown host callback \"payMe\""},
      {"1 host getMyID\n", "s.txt:1: host getMyID takes 1 argument(s)"},
      {"1 host getMyID two\n", "s.txt:1: host getMyID: \"two\" is not an int"},
  };
  for (const Bad& c : cases) {
    RunnerScript script;
    std::string error;
    EXPECT_FALSE(script.parse(c.text, "s.txt", &error)) << c.text;
    // A match at position 0 is required, so the file and line must be exact while the end of the
    // message may be left out.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    // In a text such as '5 back' then '3 back' the first line is good, yet its event must not
    // survive the failure.
    EXPECT_TRUE(script.events().empty()) << c.text;
  }
}

TEST(RunnerScript, HostLinesNameACallbackAndItsArguments) {
  RunnerScript script;
  std::string error;
  ASSERT_TRUE(script.parse("300 host getMyID 2\n301 host pauseGame\n302 host getStateBigLevel false\n",
                           "s.txt", &error))
      << error;
  ASSERT_EQ(script.events().size(), 3u);
  EXPECT_EQ(script.events()[0].kind, Kind::Host);
  EXPECT_EQ(script.events()[0].callback, "getMyID");
  // Arguments stay text in the event, although parse has already checked their number and type.
  EXPECT_EQ(script.events()[0].arguments, std::vector<std::string>{"2"});
  EXPECT_TRUE(script.events()[1].arguments.empty());
  EXPECT_EQ(script.events()[2].arguments, std::vector<std::string>{"false"});
}

TEST(RunnerScript, AMissingFileIsNamed) {
  RunnerScript script;
  std::string error;
  EXPECT_FALSE(script.load("/nonexistent/play.txt", &error));
  // No line can be blamed when the file itself cannot be read, so the message has the path alone.
  EXPECT_EQ(error, "/nonexistent/play.txt: cannot read the script");
}

}  // namespace
