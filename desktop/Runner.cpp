/*
 * Drives the app through one run, from opening the surface to the exit code. run() opens a window
 * or a headless surface, launches the app, steps the frames, saves the requested last picture and
 * then has the InputRouter take the app out. Window events and script events both go through that
 * router, which also tells the loop about a close request and the background state. openSurface
 * sets m_size, m_hasGl and m_window, which the later steps read, so it has to come first.
 */
#include "desktop/Runner.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <vector>

#include "desktop/DesignMapping.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FramePacer.h"
#include "desktop/FramePicture.h"
#include "desktop/InputRouter.h"
#include "desktop/SdlInputMapper.h"
#include "engine/base/Log.h"
#include "engine/render/EglContext.h"

namespace desktop {

namespace {

uint32_t pickSeed() {
  // The cast keeps the low 32 bits of the clock's tick count. Those are the bits that change
  // fastest, so two launches close together still get different seeds.
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Hands one script event to the router; screenshots and quit are the loop's.
void deliver(const ScriptEvent& e, InputRouter& router, RunnerApp& app, FrameSize frame,
             std::vector<std::string>* shots, bool* quit) {
  // Computed for every kind, though just the three touch kinds use it. The frame size is the one
  // after this frame's resize, so a script touch lands on the same design point in a window of
  // another size.
  FramePoint p = designToFrame(e.x, e.y, app.designSize(), frame);
  switch (e.kind) {
    case ScriptEvent::Kind::Down: router.touchDown(e.touchId, p.x, p.y); break;
    case ScriptEvent::Kind::Move: router.touchMove(e.touchId, p.x, p.y); break;
    case ScriptEvent::Kind::Up: router.touchUp(e.touchId, p.x, p.y); break;
    case ScriptEvent::Kind::Back: router.back(); break;
    case ScriptEvent::Kind::Background: router.background(); break;
    case ScriptEvent::Kind::Foreground: router.foreground(); break;
    // The name is just queued here; runFrames saves the picture after the frame has been drawn.
    case ScriptEvent::Kind::Screenshot: shots->push_back(e.file); break;
    case ScriptEvent::Kind::Quit: *quit = true; break;
    case ScriptEvent::Kind::Host: app.hostCallback(e.callback, e.arguments); break;
  }
}

}  // namespace

Runner::Runner(const RunnerOptions& options, const RunnerScript& script, RunnerApp& app, HeadlessGl gl)
    : m_options(options), m_script(script), m_app(app), m_gl(gl) {}

std::string Runner::endProblem(const RunnerOptions& options, const RunnerScript& script) {
  // A frames value of 0 means no limit, and quitFrame() is -1 when the script has no quit. With
  // both, neither the options nor the script ends a run that has no window to close.
  if (options.headless && options.frames == 0 && script.quitFrame() < 0)
    return "a headless run needs --frames N or a script that ends with quit";
  return std::string();
}

void Runner::warnAboutUnreachedEvents() const {
  if (m_options.frames == 0) return;
  for (const ScriptEvent& e : m_script.events()) {
    // Frames count from 0, so --frames 60 runs 0 to 59 and an event at frame 60 is already too
    // late. Events are sorted by frame, so the first late one stands for the rest.
    if (e.frame >= m_options.frames) {
      ENGINE_LOG_WARNING("%s:%d: frame %d is past --frames %d; this and later events do not run",
                         m_options.scriptPath.c_str(), e.line, e.frame, m_options.frames);
      return;
    }
  }
}

// Defined here rather than in the header because the unique_ptr members need the complete
// EglContext and DesktopWindow types to delete them.
Runner::~Runner() = default;

bool Runner::openSurface() {
  if (m_options.headless) {
    std::string why = "switched off";
    // With HeadlessGl::Off the context is not tried, and why keeps its first text for the warning
    // below.
    if (m_gl == HeadlessGl::Try) m_egl = engine::EglContext::create(m_size.width, m_size.height, &why);
    m_hasGl = m_egl != nullptr;
    if (!m_hasGl) ENGINE_LOG_WARNING("headless without GL (%s): the frames run without drawing", why.c_str());
    return true;
  }
  std::string why;
  m_window = DesktopWindow::open("Glimmerhunt II", m_size, &why);
  if (m_window == nullptr) {
    ENGINE_LOG_ERROR("cannot open the window: %s (--headless runs without one)", why.c_str());
    return false;
  }
  // The frame size in pixels can differ from the size asked for, so the real one replaces it
  // before launchApp passes it on.
  m_size = m_window->frameSize();
  m_hasGl = true;
  return true;
}

void Runner::launchApp() {
  LaunchInfo info;
  info.frameSize = m_size;
  info.hasGl = m_hasGl;
  info.seed = m_options.seedGiven ? m_options.seed : pickSeed();
  info.seedGiven = m_options.seedGiven;
  info.docDir = m_options.docDir;
  info.packagePath = m_options.packagePath;
  info.resultGiven = m_options.resultGiven;
  info.result = m_options.result;
  info.fixedStep = m_window == nullptr;
  // Reads the member at each call, so the time stands still within a frame and moves when
  // runFrames sets it. The lambda holds this, so the Runner must outlive its use.
  info.clock = [this] { return m_runSeconds; };
  ENGINE_LOG_INFO("seed %u (--seed %u repeats it)", info.seed, info.seed);
  m_app.launch(info);
}

FramePicture Runner::grab() const {
  if (m_hasGl) return FramePicture::readBack(m_size);
  ENGINE_LOG_INFO("no GL: the screenshot is a cleared %dx%d frame", m_size.width, m_size.height);
  return FramePicture::cleared(m_size);
}

int Runner::run() {
  if (!openSurface()) return 1;
  warnAboutUnreachedEvents();
  launchApp();
  InputRouter router(m_app);
  bool ok = runFrames(router);
  // Before the teardown, which may release what the frame shows.
  if (!m_options.screenshotPath.empty() && !saveLastFrame()) ok = false;
  router.leave();
  ENGINE_LOG_INFO("ran %lld frames", m_framesRun);
  if (!ok) return 1;
  return m_app.exitCode();
}

bool Runner::runFrames(InputRouter& router) {
  SdlInputMapper mapper;
  FramePacer pacer(m_window != nullptr && m_window->hasVsync());
  const std::vector<ScriptEvent>& events = m_script.events();
  size_t next = 0;
  bool ok = true;
  // A window's back buffer is gone after the swap, so its last frame is kept.
  bool keepEveryFrame = m_window != nullptr && !m_options.screenshotPath.empty();
  // The first frame has no earlier one to measure against, so it gets the nominal step.
  double dt = kFrameInterval;
  auto launched = std::chrono::steady_clock::now();

  for (long long frame = 0; m_options.frames == 0 || frame < m_options.frames; ++frame) {
    // Headless time is derived from the frame number, not summed, so rounding errors do not pile
    // up: frame 60 is at 1.0 s.
    m_runSeconds = m_window == nullptr
                       ? static_cast<double>(frame) * kFrameInterval
                       : std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
    if (m_window != nullptr) {
      FrameSize points = m_window->windowSize();
      for (SDL_Event e; SDL_PollEvent(&e) != 0;) mapper.handle(e, router, points, m_size);
      FrameSize now = m_window->frameSize();
      // A size with a zero side is ignored, and the last usable size stays in force.
      if (now != m_size && now.width > 0 && now.height > 0) {
        m_size = now;
        m_app.resize(m_size);
      }
    }
    // Asked after the window's events and before the script's, so a closed window stops the run
    // before this frame's script events. A quit at frame 10 leaves m_framesRun at 10, for frames 0
    // to 9.
    bool quit = router.closeRequested() || m_app.quitRequested();
    std::vector<std::string> shots;
    while (!quit && next < events.size() && events[next].frame == frame)
      deliver(events[next++], router, m_app, m_size, &shots, &quit);
    if (quit) break;

    bool drawn = !router.inBackground();
    if (drawn) m_app.frame(dt);
    ++m_framesRun;
    if (!shots.empty() || (keepEveryFrame && drawn)) {
      FramePicture picture = grab();
      for (const std::string& file : shots) {
        if (!drawn)
          ENGINE_LOG_WARNING("screenshot %s at frame %lld: in the background, nothing is drawn", file.c_str(),
                             frame);
        // A failed write does not stop the run; it is remembered and turns the exit code into 1.
        if (!picture.save(file)) ok = false;
      }
      // Moved only after the loop above has saved its files from the same picture.
      if (keepEveryFrame && drawn) m_lastFrame = std::move(picture);
    }
    if (drawn && m_window != nullptr) m_window->swap();
    if (drawn && m_egl != nullptr) m_egl->present();
    dt = m_window != nullptr ? pacer.nextFrame() : kFrameInterval;
  }
  return ok;
}

bool Runner::saveLastFrame() {
  // Headless surfaces are single-buffered: the last frame is still there.
  if (m_window == nullptr) m_lastFrame = grab();
  // Happens in a window when the run ended before its first drawn frame, or stayed in the
  // background throughout.
  if (m_lastFrame.rgba.empty()) {
    ENGINE_LOG_ERROR("screenshot %s: no frame was drawn", m_options.screenshotPath.c_str());
    return false;
  }
  return m_lastFrame.save(m_options.screenshotPath);
}

}  // namespace desktop
