#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GlesRenderDevice;
class NullRenderDevice;

// What a host hands the engine at launch.
struct HostLaunch {
  std::string packagePath;  // the package zip; empty when none is known
  std::string docDir;       // the writable document directory
  std::string archivePassword;
  bool debugLog = false;
  // Every frame is exactly 1/60 s: the game's clock follows `clock` and audio stays silent.
  bool fixedStep = false;
  // The run's time in seconds for the game's calendar (launch time plus it);
  // empty keeps the wall clock.
  std::function<double()> clock;
  int frameWidth = 0;  // pixels of the GL view
  int frameHeight = 0;
  // A GL context is current on this thread: draw through GLES2, else the null device.
  bool hasGl = false;
};

// The engine's part of a host's launch and teardown, the same for every host:
// the file utilities, the fonts over the package's "fonts.txt", the debug log,
// the clock, the audio backend, the frame size and the render device. The
// host installs its own services and launches the game's delegate after
// start(), and deletes the delegate before tearDown().
class HostSession {
 public:
  HostSession();
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  void start(const HostLaunch& launch);
  // The GL view's frame size and the GLES2 device's; the design size stays.
  void resize(int width, int height);
  // The HTTP client, the caches, the director, the device, the fonts, the
  // clock and the file utilities. The host has let the running scene exit
  // (Director::exitScenes) and deleted the game's delegate before.
  void tearDown();

 private:
  std::unique_ptr<GlesRenderDevice> m_gles;
  std::unique_ptr<NullRenderDevice> m_null;
};

}  // namespace engine
