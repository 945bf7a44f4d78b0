#pragma once

#include <string>
#include <vector>

namespace desktop {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Back, Background, Foreground, Screenshot, Quit, Host };
  int frame = 0;
  Kind kind = Kind::Quit;
  float x = 0;  // touches: design points, y up
  float y = 0;
  int touchId = 0;
  std::string file;      // screenshot
  std::string callback;  // host: the callback's name and its arguments
  std::vector<std::string> arguments;
  int line = 0;  // where it stands in the script, for log lines
};

// The --script file: timed input events, one a line, sorted by frame.
//   <frame> down|move|up <x> <y> [<id>]
//   <frame> back | background | foreground | quit
//   <frame> screenshot <file>
//   <frame> host <callback> [<argument>...]   a NativeInfo callback, as a phone host calls it
// '#' starts a comment. Frames count from 0, the run's first frame; a line's
// frame may not be before the previous event's. A touch goes down before it
// moves or goes up, and nothing may follow quit.
class RunnerScript {
 public:
  // On a malformed line returns false with *error "<name>:<line>: <what is wrong>".
  bool parse(const std::string& text, const std::string& name, std::string* error);
  bool load(const std::string& path, std::string* error);

  const std::vector<ScriptEvent>& events() const { return m_events; }
  // The frame of the quit event, or -1 without one.
  int quitFrame() const;

 private:
  std::vector<ScriptEvent> m_events;
};

const char* scriptEventName(ScriptEvent::Kind kind);

}  // namespace desktop
