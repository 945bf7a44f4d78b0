/*
 * Reads a timed input script into a list of events that the frame loop can walk once from front to
 * back. load reads the file and parse goes through it line by line: splitFields cuts a line into
 * words, readEvent checks those words by themselves, and parse then checks the event against the
 * ones before it. An accepted list is in frame order, has its touches paired properly and holds
 * nothing after a quit. The first bad line rejects the whole script.
 */
#include "desktop/RunnerScript.h"

#include <fstream>
#include <set>
#include <sstream>

#include "desktop/TextNumbers.h"
#include "engine/base/Format.h"
#include "game/data/HostCallbacks.h"

namespace desktop {
namespace {

// Ids beyond the fingers of two hands are a typo.
constexpr long long kMaxTouchId = 31;
// This is 5184000, so a checked frame fits the int it is cast to.
constexpr long long kMaxFrame = 60LL * 60 * 60 * 24;

struct KindName {
  ScriptEvent::Kind kind;
  const char* name;
};

// Read in both directions: readEvent looks up a kind by its word and scriptEventName a word by its
// kind. A new kind also belongs in the message for unknown events.
const KindName kKinds[] = {
    {ScriptEvent::Kind::Down, "down"},
    {ScriptEvent::Kind::Move, "move"},
    {ScriptEvent::Kind::Up, "up"},
    {ScriptEvent::Kind::Back, "back"},
    {ScriptEvent::Kind::Background, "background"},
    {ScriptEvent::Kind::Foreground, "foreground"},
    {ScriptEvent::Kind::Screenshot, "screenshot"},
    {ScriptEvent::Kind::Quit, "quit"},
    {ScriptEvent::Kind::Host, "host"},
};

bool isTouch(ScriptEvent::Kind k) {
  return k == ScriptEvent::Kind::Down || k == ScriptEvent::Kind::Move || k == ScriptEvent::Kind::Up;
}

std::vector<std::string> splitFields(const std::string& line) {
  // Without a '#' find returns npos and substr keeps the whole line. The cut is made wherever the
  // '#' stands, and words end at white space, so a file name can contain neither.
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

// Reads one non-empty line into *e; returns "" or what is wrong.
std::string readEvent(const std::vector<std::string>& f, ScriptEvent* e) {
  long long frame = 0;
  // f[0] exists because parse skips lines without fields.
  if (!parseWholeNumber(f[0], &frame) || frame > kMaxFrame)
    return "the frame must be a whole number from 0 to " + std::to_string(kMaxFrame) + ", got '" + f[0] + "'";
  e->frame = static_cast<int>(frame);
  if (f.size() < 2) return "an event must follow the frame";
  const KindName* kind = nullptr;
  for (const KindName& k : kKinds)
    if (f[1] == k.name) kind = &k;
  if (kind == nullptr)
    return "unknown event '" + f[1] +
           "' (down, move, up, back, background, foreground, screenshot, quit, host)";
  e->kind = kind->kind;
  std::string name = kind->name;

  // Counts the fields the event has taken; anything beyond is an error. \"5 back now\" uses 2 of 3
  // fields, so 'now' is reported.
  size_t used = 2;
  if (isTouch(e->kind)) {
    if (f.size() < 4) return name + " needs <x> <y> [<id>]";
    if (!parseDecimal(f[2], &e->x)) return name + ": x must be a number, got '" + f[2] + "'";
    if (!parseDecimal(f[3], &e->y)) return name + ": y must be a number, got '" + f[3] + "'";
    used = 4;
    // Without a fifth field the touch id keeps the default of ScriptEvent.
    if (f.size() > 4) {
      long long id = 0;
      if (!parseWholeNumber(f[4], &id) || id > kMaxTouchId)
        return name + ": the touch id must be a whole number from 0 to " + std::to_string(kMaxTouchId) +
               ", got '" + f[4] + "'";
      e->touchId = static_cast<int>(id);
      used = 5;
    }
  } else if (e->kind == ScriptEvent::Kind::Screenshot) {
    if (f.size() < 3) return "screenshot needs a file";
    e->file = f[2];
    used = 3;
  } else if (e->kind == ScriptEvent::Kind::Host) {
    if (f.size() < 3) return "host needs a callback";
    e->callback = f[2];
    e->arguments.assign(f.begin() + 3, f.end());
    std::string wrong;
    // Checking the callback now reports a bad host line with its line number, before any frame has
    // run.
    if (!NativeInfo::checkByName(e->callback, e->arguments, wrong)) return wrong;
    used = f.size();
  }
  if (f.size() > used) return "unexpected '" + f[used] + "' after " + name;
  return std::string();
}

}  // namespace

const char* scriptEventName(ScriptEvent::Kind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

bool RunnerScript::parse(const std::string& text, const std::string& name, std::string* error) {
  // A second parse replaces the earlier events instead of adding to them.
  m_events.clear();
  // The ids that are down after the lines read so far.
  std::set<int> down;
  int quitLine = 0;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::vector<std::string> fields = splitFields(line);
    if (fields.empty()) continue;
    ScriptEvent e;
    e.line = lineNumber;
    std::string wrong = readEvent(fields, &e);
    // Each check runs only while wrong is still empty, so the first problem found on a line is the
    // one reported.
    if (wrong.empty() && quitLine != 0)
      wrong = engine::formatString("nothing may follow the quit of line %d", quitLine);
    // Equal frames are allowed and keep their file order. The runner depends on this sorting: it
    // waits at the next event until its frame comes, so an earlier frame placed later would block
    // the rest.
    if (wrong.empty() && !m_events.empty() && e.frame < m_events.back().frame)
      wrong = engine::formatString("frame %d comes before frame %d of line %d", e.frame,
                                   m_events.back().frame, m_events.back().line);
    // insert reports false in second when the id was already in the set, so this one call both
    // tests and records the touch.
    if (wrong.empty() && e.kind == ScriptEvent::Kind::Down && !down.insert(e.touchId).second)
      wrong = engine::formatString("touch %d is already down", e.touchId);
    if (wrong.empty() && (e.kind == ScriptEvent::Kind::Move || e.kind == ScriptEvent::Kind::Up) &&
        down.count(e.touchId) == 0)
      wrong = engine::formatString("touch %d is not down", e.touchId);
    if (!wrong.empty()) {
      *error = engine::formatString("%s:%d: %s", name.c_str(), lineNumber, wrong.c_str());
      // Drops the events accepted so far, so that a failed parse does not leave half a script to
      // run.
      m_events.clear();
      return false;
    }
    // Frees the id, so a later down may use it again. A touch still down at the end of the script
    // is accepted.
    if (e.kind == ScriptEvent::Kind::Up) down.erase(e.touchId);
    m_events.push_back(e);
    if (e.kind == ScriptEvent::Kind::Quit) quitLine = lineNumber;
  }
  return true;
}

bool RunnerScript::load(const std::string& path, std::string* error) {
  // Binary mode passes line ends through unchanged; a carriage return counts as white space in
  // splitFields and disappears there.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot read the script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path, error);
}

int RunnerScript::quitFrame() const {
  // Looking at the last event is enough, because parse refuses anything after a quit. Frame 0 is a
  // valid answer, so callers must test for a negative result.
  return !m_events.empty() && m_events.back().kind == ScriptEvent::Kind::Quit ? m_events.back().frame : -1;
}

}  // namespace desktop
