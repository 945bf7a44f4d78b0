#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

struct FrameSize {
  int width = 0;
  int height = 0;
  bool operator==(const FrameSize& o) const { return width == o.width && height == o.height; }
  bool operator!=(const FrameSize& o) const { return !(*this == o); }
};

struct LaunchInfo {
  FrameSize frameSize;      // pixels of the GL view
  bool hasGl = false;       // false: no GL context at all; draw nothing
  uint32_t seed = 0;        // the random seed of the run, given or picked
  bool seedGiven = false;   // --seed was given: the game's draws repeat
  std::string docDir;       // the document directory (save files)
  std::string packagePath;  // the package zip; empty when none is known
  // --result: the result screen the first scene hands over to, in place of the menu.
  bool resultGiven = false;
  std::array<int, 5> result{};
  // True in headless runs: every frame is exactly 1/60 s, whatever the wall clock.
  bool fixedStep = false;
  // The run's time in seconds, for the game's clock: headless, the frames so far
  // times 1/60 (frames in the background count); windowed, the wall time since
  // launch. Callable until quit() returns.
  std::function<double()> clock;
};

// What the runner's frame loop drives: the host side of the game, as a
// phone's host would drive it. The engine's director sits behind it.
//
// Touches arrive in frame pixels, origin top left, y down, as a phone's view
// reports them; the app converts them to design points. Mouse and fingers are
// scaled from window points to drawable pixels first. Script touches are in
// design points (origin bottom left, y up): the runner maps them to frame
// pixels through the show-all fit of designSize() into the frame (see
// DesignMapping.h), so the app's own conversion gives the script's points back.
//
// Every call comes on the thread that owns the GL context, in this order:
// launch, then per frame the frame's input and lifecycle calls, then frame();
// at the end enterBackground (if not already there) and quit. While in the
// background no frame() and no input come.
class RunnerApp {
 public:
  virtual ~RunnerApp() = default;

  virtual void launch(const LaunchInfo& info) = 0;
  // The frame size changed (a resized window); the next frame() uses it.
  virtual void resize(const FrameSize& size) = 0;
  // The design resolution the game picked; (0, 0) means the frame size.
  virtual FrameSize designSize() const = 0;

  // Advances the game by dt seconds and draws one frame.
  virtual void frame(double dt) = 0;

  virtual void touchBegan(int id, float x, float y) = 0;
  virtual void touchMoved(int id, float x, float y) = 0;
  virtual void touchEnded(int id, float x, float y) = 0;
  virtual void touchCancelled(int id, float x, float y) = 0;
  virtual void backKey() = 0;

  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // The delegate's teardown; nothing follows it.
  virtual void quit() = 0;
  // A host callback by name, as a phone host calls it (a script's host line).
  virtual void hostCallback(const std::string& name, const std::vector<std::string>& arguments) {
    (void)name;
    (void)arguments;
  }
  // True once the game asked to leave (its exit path); the runner then quits.
  virtual bool quitRequested() const { return false; }
  // The run's exit code once it has quit, when the game refused what the run
  // asked of it (2); 0 otherwise.
  virtual int exitCode() const { return 0; }
};

}  // namespace desktop
