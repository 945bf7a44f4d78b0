/*
 * Turns the argument list into RunnerOptions, or into one error message. parseCommandLine splits
 * each argument into name and value, checks the name against kFlags and refuses repeats, then
 * hands the pair to apply, which converts and stores it. The two compound values, --level and
 * --result, have parsers of their own that write to the options after every check has passed.
 * Parsing stops at the first error, so the caller must look at the outcome before using the
 * options.
 */
#include "desktop/RunnerOptions.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "desktop/TextNumbers.h"
#include "engine/base/Format.h"

namespace desktop {
namespace {

// Frames beyond a day at 60 fps are a typo, not a run.
constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;

// takesValue decides whether parseCommandLine consumes the following argument, so a wrong entry
// would shift the reading of everything after it.
struct Flag {
  const char* name;
  bool takesValue;
};

// A flag added here also needs a branch in apply, which returns true for a name it does not know,
// so the value would be dropped without a message. It needs a line in usageText as well.
const Flag kFlags[] = {{"--doc-dir", true}, {"--package", true},    {"--headless", false}, {"--frames", true},
                       {"--script", true},  {"--screenshot", true}, {"--seed", true},      {"--level", true},
                       {"--result", true},  {"--help", false}};

// Names must match in full; there are no abbreviations. The result points into the static table,
// or is null for an unknown name.
const Flag* findFlag(const std::string& name) {
  for (const Flag& f : kFlags)
    if (name == f.name) return &f;
  return nullptr;
}

// "C:N[:T]": a chapter 1 to 8 or a side map 101 to 803 (its chapter 1 to 8),
// a node from 1 (the map's last node is known only once
// the level table is read), a level type 0 to 6 (7 to 9 have no world here).
bool parseLevel(const std::string& value, RunnerOptions* o, std::string* error) {
  std::vector<std::string> parts;
  // Cuts at each colon and keeps empty pieces: \"3:12:6\" gives 3, 12 and 6, and a value without a
  // colon gives one part, which the count check refuses.
  for (size_t start = 0;;) {
    const size_t colon = value.find(':', start);
    parts.push_back(value.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // The -1 stays when no type is given. It passes both type checks below and is stored as the mark
  // for the table's own type.
  long long numbers[3] = {0, 0, -1};
  // The count is checked before the loop runs, which keeps i inside numbers: \"1:2:3:4\" has four
  // parts and is refused without being read.
  bool ok = parts.size() == 2 || parts.size() == 3;
  for (size_t i = 0; ok && i < parts.size(); ++i) ok = parseWholeNumber(parts[i], &numbers[i]);
  if (!ok) {
    *error = "--level needs C:N or C:N:T (whole numbers), got '" + value + "'";
    return false;
  }
  const long long map = numbers[0], node = numbers[1], type = numbers[2];
  const bool chapter = map >= 1 && map <= 8;
  // The hundreds are the chapter and the remainder is the side map within it. 305 is chapter 3
  // with remainder 5; 300 fails on its remainder of 0, and 804 fails the upper bound.
  const bool sideMap = map >= 101 && map <= 803 && map / 100 >= 1 && map / 100 <= 8 && map % 100 >= 1;
  if (!chapter && !sideMap) {
    *error =
        engine::formatString("--level: map %lld is neither a chapter 1 to 8 nor a side map 101 to 803", map);
    return false;
  }
  // The upper limit is a rough bound that keeps the cast to int below in range; whether the map
  // has the node is not decided here.
  if (node < 1 || node > 1000) {
    *error = engine::formatString("--level: node %lld is not a node of a map (from 1)", node);
    return false;
  }
  if (type >= 7 && type <= 9) {
    *error = engine::formatString("--level: level type %lld has no world in this build", type);
    return false;
  }
  if (type > 9) {
    *error = engine::formatString("--level: level type %lld is outside 0 to 6", type);
    return false;
  }
  // Reached after all checks, so a refused value leaves the level fields as they were.
  o->levelGiven = true;
  o->levelMap = static_cast<int>(map);
  o->levelNode = static_cast<int>(node);
  o->levelType = static_cast<int>(type);
  return true;
}

// KIND,WIN,EXP,COINS,GRADE: kind 0 to 2, win 0 or 1, then three whole numbers.
bool parseResult(const std::string& value, RunnerOptions* o, std::string* error) {
  std::array<int, 5> parts{};
  size_t start = 0;
  size_t count = 0;
  bool ok = true;
  // Reads at most five values. For \"0,1,50,20,3\" the fifth finds no comma and breaks out with
  // count 5. With four values it breaks at count 4, which the check after the loop refuses.
  while (ok && count < parts.size()) {
    const size_t comma = value.find(',', start);
    const std::string part =
        value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    long long n = 0;
    // The limit is tested on the long long, before the cast could cut off high bits.
    ok = parseWholeNumber(part, &n) && n <= std::numeric_limits<int>::max();
    if (ok) parts[count++] = static_cast<int>(n);
    if (comma == std::string::npos) break;
    start = comma + 1;
    // A comma after the fifth value means that more follows, even if nothing stands behind it.
    if (count == parts.size()) ok = false;  // a sixth value
  }
  if (!ok || count != parts.size() || parts[0] > 2 || parts[1] > 1) {
    *error =
        "--result needs KIND,WIN,EXP,COINS,GRADE: kind 0 to 2, win 0 or 1, then three whole numbers; got '" +
        value + "'";
    return false;
  }
  o->result = parts;
  o->resultGiven = true;
  return true;
}

// Stores one flag's value; returns false with *error set when the value is bad.
bool apply(const std::string& name, const std::string& value, RunnerOptions* o, std::string* error) {
  // Handled ahead of the empty check, because this flag arrives with an empty value by design.
  if (name == "--headless") {
    o->headless = true;
    return true;
  }
  // Covers both \"--script=\" and an empty argument after the flag. Without it, an empty path
  // would look the same as a flag that was not given.
  if (value.empty()) {
    *error = name + " needs a non-empty value";
    return false;
  }
  if (name == "--frames") {
    long long n = 0;
    // kMaxFrames is 5184000, which fits the int it is stored in. Zero is refused because it means
    // no limit inside RunnerOptions.
    if (!parseWholeNumber(value, &n) || n < 1 || n > kMaxFrames) {
      *error = engine::formatString("--frames needs a whole number from 1 to %lld, got '%s'", kMaxFrames,
                                    value.c_str());
      return false;
    }
    o->frames = static_cast<int>(n);
  } else if (name == "--seed") {
    long long n = 0;
    // The comparison is made in long long, so 4294967295 passes and 4294967296 is refused instead
    // of wrapping to 0.
    if (!parseWholeNumber(value, &n) || n > std::numeric_limits<uint32_t>::max()) {
      *error = engine::formatString("--seed needs a whole number from 0 to %u, got '%s'",
                                    std::numeric_limits<uint32_t>::max(), value.c_str());
      return false;
    }
    o->seed = static_cast<uint32_t>(n);
    o->seedGiven = true;
  } else if (name == "--level") {
    return parseLevel(value, o, error);
  } else if (name == "--doc-dir") {
    o->docDir = value;
  } else if (name == "--package") {
    o->packagePath = value;
  } else if (name == "--script") {
    o->scriptPath = value;
  } else if (name == "--screenshot") {
    o->screenshotPath = value;
  } else if (name == "--result") {
    return parseResult(value, o, error);
  }
  return true;
}

}  // namespace

// Both macros must be defined even in a build without assets, since the two arms of the
// conditional are compiled either way.
std::string defaultPackagePath() {
  // The package this build made, when it makes one.
  return GH_BUILD_ASSETS_ENABLED ? GH_BUILD_PACKAGE_PATH : "";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  // Set before the loop so that --package can replace it.
  result.options.packagePath = defaultPackagePath();
  std::vector<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    size_t eq = name.find('=');
    // The split is at the first '=', so \"--doc-dir=/a=b\" gives the value \"/a=b\". An argument
    // without the two dashes is kept whole and shown that way in the error.
    if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = findFlag(name);
    if (flag == nullptr) {
      result.outcome = CommandLine::Outcome::Error;
      result.error =
          name.rfind("-", 0) == 0 ? "unknown flag '" + name + "'" : "unexpected argument '" + name + "'";
      return result;
    }
    // Compares names after the split, so \"--seed 1 --seed=2\" counts as a repeat too.
    for (const std::string& s : seen) {
      if (s == name) {
        result.outcome = CommandLine::Outcome::Error;
        result.error = name + " is given twice";
        return result;
      }
    }
    seen.push_back(name);
    if (flag->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.outcome = CommandLine::Outcome::Error;
        result.error = name + " needs a value";
        return result;
      }
      // Advancing i keeps the value from being read as a flag in the next round. It is taken
      // whatever it looks like, even when it begins with dashes.
      value = args[++i];
    } else if (!flag->takesValue && inlineValue) {
      result.outcome = CommandLine::Outcome::Error;
      result.error = name + " takes no value";
      return result;
    }
    if (name == "--help") {
      result.outcome = CommandLine::Outcome::Help;
      // The remaining arguments are still checked, and an error among them replaces the Help
      // outcome.
      continue;
    }
    if (!apply(name, value, &result.options, &result.error)) {
      result.outcome = CommandLine::Outcome::Error;
      return result;
    }
  }
  return result;
}

// The ranges in this text are written out by hand, so a changed limit in parseLevel, parseResult
// or apply has to be changed here too. The package default is shown when the build knows one.
std::string usageText(const std::string& program) {
  std::string package = defaultPackagePath();
  return "usage: " + program +
         " [flags]\n"
         "Runs the game in a window (or headless) at 60 frames a second.\n"
         "\n"
         "  --doc-dir DIR      document directory for the save files, made when missing\n"
         "                     (default: $XDG_DATA_HOME/glimmerhunt2 or ~/.local/share/glimmerhunt2)\n"
         "  --package FILE     the game's package zip, holding assets/game.res" +
         (package.empty() ? std::string() : " (default: " + package + ")") +
         "\n"
         "  --headless         no window: EGL on Mesa, or no GL at all; every frame is 1/60 s,\n"
         "                     run as fast as possible (needs --frames or a script that quits)\n"
         "  --frames N         run N frames, then leave as a phone does (background, teardown)\n"
         "  --script FILE      timed input, one event a line ('#' starts a comment):\n"
         "                       <frame> down|move|up <x> <y> [<id>]   a touch in design points, y up\n"
         "                       <frame> back|background|foreground|quit\n"
         "                       <frame> screenshot <file>\n"
         "                     frames count from 0, the run's first frame\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --seed N           random seed (0 to 4294967295; default: picked and logged)\n"
         "  --level C:N[:T]    after the first scene, play node N of chapter C (1 to 8) or of side\n"
         "                     map C (101 to 803) instead of the main menu; T (0 to 6) replaces the\n"
         "                     node's level type, 6 the endless mode. A map or node the level table\n"
         "                     lacks ends the run with exit code 2\n"
         "  --result K,W,E,C,G open the result screen after start-up as a level's end would:\n"
         "                     kind 0 story, 1 endless, 2 coin level; win 0 or 1; experience,\n"
         "                     coins and grade\n"
         "  --help             this text\n"
         "\n"
         "Keys: Escape or Backspace is the back key. Closing the window leaves the game.\n"
         "Exit codes: 0 done, 1 the run failed, 2 a bad command line or script, or a level\n"
         "the level table lacks.\n";
}

}  // namespace desktop
