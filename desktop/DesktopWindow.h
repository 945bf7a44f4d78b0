#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/RunnerApp.h"

struct SDL_Window;

namespace desktop {

// An SDL2 window with an OpenGL ES 2.0 context: double buffered, an 8-bit
// stencil buffer, vsync when the driver has it. The frame size is the
// drawable's size in pixels, which differs from the window's size in points
// on high-density screens and follows resizes.
class DesktopWindow {
 public:
  // Opens a window of size window points and makes its context current. On
  // failure returns null with the reason in *error.
  static std::unique_ptr<DesktopWindow> open(const std::string& title, FrameSize size, std::string* error);

  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  FrameSize frameSize() const;
  FrameSize windowSize() const;
  bool hasVsync() const { return m_vsync; }
  void swap();

 private:
  DesktopWindow() = default;
  bool init(const std::string& title, FrameSize size, std::string* error);

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  bool m_videoStarted = false;
  bool m_vsync = false;
};

}  // namespace desktop
