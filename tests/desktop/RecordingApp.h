/*
 * Stands in for the game behind the runner's app interface and keeps a text line for each event it
 * is told of, so that a test can compare a whole run with one list of strings. A test sets design
 * and wantsQuit before the run to steer what the runner reads back, and looks at the records after
 * it.
 */
#pragma once

#include <string>
#include <vector>

#include "desktop/RunnerApp.h"
#include "engine/base/Format.h"

namespace desktop_test {

// Writes every call it gets as one line, touches with their pixels.
class RecordingApp : public desktop::RunnerApp {
 public:
  std::vector<std::string> calls;
  desktop::LaunchInfo launched;
  desktop::FrameSize design{568, 320};
  bool wantsQuit = false;
  std::vector<double> clockAtFrames;

  void launch(const desktop::LaunchInfo& info) override {
    launched = info;
    calls.push_back("launch");
  }
  void resize(const desktop::FrameSize& s) override { add("resize %dx%d", s.width, s.height); }
  desktop::FrameSize designSize() const override { return design; }
  void frame(double dt) override {
    // Six decimals show a step of 1/60 s as 0.016667.
    add("frame %.6f", dt);
    // The clock comes with the launch info, so launch must be called before the first frame.
    clockAtFrames.push_back(launched.clock());
  }
  void touchBegan(int id, float x, float y) override { add("began %d %.1f %.1f", id, x, y); }
  void touchMoved(int id, float x, float y) override { add("moved %d %.1f %.1f", id, x, y); }
  void touchEnded(int id, float x, float y) override { add("ended %d %.1f %.1f", id, x, y); }
  void touchCancelled(int id, float x, float y) override { add("cancelled %d %.1f %.1f", id, x, y); }
  void backKey() override { calls.push_back("back"); }
  void enterBackground() override { calls.push_back("background"); }
  void enterForeground() override { calls.push_back("foreground"); }
  void quit() override { calls.push_back("quit"); }
  bool quitRequested() const override { return wantsQuit; }

 private:
  template <typename... Args>
  void add(const char* format, Args... args) {
    calls.push_back(engine::formatString(format, args...));
  }
};

}  // namespace desktop_test
