#pragma once

#include <memory>
#include <string>

#include "desktop/FramePicture.h"
#include "desktop/RunnerApp.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerScript.h"

namespace engine {
class EglContext;
}

namespace desktop {

class DesktopWindow;
class InputRouter;

// The desktop host's frame loop. Windowed: an SDL2 window, paced at 60
// frames a second, dt measured. Headless: EGL on Mesa (or no GL at all), not
// paced, every frame exactly 1/60 s, so a scripted run with a seed repeats.
//
// Frame f: the window's events, then the script's events of frame f in file
// order, then app.frame(dt) unless in the background, then the screenshots
// of frame f, then the swap. The run ends before frame --frames, at the
// script's quit, at the window's close or when the app asks; it leaves as a
// phone does: touches cancelled, background, the app's quit.
class Runner {
 public:
  enum class HeadlessGl { Try, Off };

  static constexpr FrameSize kDefaultFrameSize{1136, 640};
  static constexpr double kFrameInterval = 1.0 / 60.0;

  // gl Off gives a headless run without GL, as on a machine without EGL.
  Runner(const RunnerOptions& options, const RunnerScript& script, RunnerApp& app,
         HeadlessGl gl = HeadlessGl::Try);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // What stops the options and the script from making a run that ends, or ""
  // (a headless run needs --frames or a script that quits).
  static std::string endProblem(const RunnerOptions& options, const RunnerScript& script);

  // Runs the frames; returns the exit code: 0 done, 1 the window could not
  // open or a screenshot could not be written, else the app's exit code (2
  // for a level the game refused).
  int run();

  long long framesRun() const { return m_framesRun; }
  bool hasGl() const { return m_hasGl; }

 private:
  bool openSurface();
  void warnAboutUnreachedEvents() const;
  void launchApp();
  // Runs frames until the run ends; false when a screenshot failed.
  bool runFrames(InputRouter& router);
  bool saveLastFrame();
  FramePicture grab() const;

  const RunnerOptions& m_options;
  const RunnerScript& m_script;
  RunnerApp& m_app;
  HeadlessGl m_gl;
  double m_runSeconds = 0;
  long long m_framesRun = 0;
  bool m_hasGl = false;
  FrameSize m_size = kDefaultFrameSize;
  std::unique_ptr<engine::EglContext> m_egl;
  std::unique_ptr<DesktopWindow> m_window;
  // The window's last drawn frame, kept for --screenshot.
  FramePicture m_lastFrame;
};

}  // namespace desktop
