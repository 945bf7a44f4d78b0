/*
 * Brings up SDL video, a window, an OpenGL ES context and the swap interval, in that order, and
 * takes them down in reverse. open() builds an empty object and hands it to init(), which stops at
 * the first required step that fails; the half-built object is then destroyed, and the destructor
 * releases just what its members say was reached. The size queries and swap() pass the window to
 * SDL, so they need it to exist.
 */
#include "desktop/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace desktop {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, FrameSize size,
                                                   std::string* error) {
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  std::string reason;
  if (!window->init(title, size, &reason)) {
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  return window;
}

bool DesktopWindow::init(const std::string& title, FrameSize size, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = engine::formatString("no video: %s", SDL_GetError());
    return false;
  }
  m_videoStarted = true;

  // SDL uses these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  m_window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (m_window == nullptr) {
    *error = engine::formatString("no %dx%d window with OpenGL ES 2.0: %s", size.width, size.height,
                                  SDL_GetError());
    return false;
  }
  m_context = SDL_GL_CreateContext(m_window);
  if (m_context == nullptr) {
    *error = engine::formatString("no OpenGL ES 2.0 context: %s", SDL_GetError());
    return false;
  }
  if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
    *error = engine::formatString("cannot make the context current: %s", SDL_GetError());
    return false;
  }
  // The sizes set above are requests; what the context really got can be read once it is current.
  // Fewer than 8 stencil bits is not a failure, and the window still opens.
  int stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  if (stencil < 8)
    ENGINE_LOG_WARNING("the window has %d stencil bits, not 8: stencil clipping is off", stencil);
  // SDL returns 0 when the swap interval was accepted; a refusal just leaves hasVsync() false.
  m_vsync = SDL_GL_SetSwapInterval(1) == 0;
  if (!m_vsync) ENGINE_LOG_INFO("no vsync (%s): frames are paced by the clock only", SDL_GetError());

  FrameSize frame = frameSize();
  const GLubyte* renderer = glGetString(GL_RENDERER);
  ENGINE_LOG_INFO("window %dx%d points, frame %dx%d pixels, %s", size.width, size.height, frame.width,
                  frame.height, renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "?");
  return true;
}

DesktopWindow::~DesktopWindow() {
  // The context goes before the window it was made for, and the video subsystem last, since both
  // depend on it.
  if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
  if (m_window != nullptr) SDL_DestroyWindow(m_window);
  if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

FrameSize DesktopWindow::frameSize() const {
  FrameSize s;
  SDL_GL_GetDrawableSize(m_window, &s.width, &s.height);
  return s;
}

FrameSize DesktopWindow::windowSize() const {
  FrameSize s;
  SDL_GetWindowSize(m_window, &s.width, &s.height);
  return s;
}

void DesktopWindow::swap() { SDL_GL_SwapWindow(m_window); }

}  // namespace desktop
