#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 2.0 context without a window, for headless runs, tests and
// benchmarks: EGL on Mesa's surfaceless platform (or the default display when
// that platform is missing), an RGBA8 configuration with an 8-bit stencil
// buffer, and a frame-sized pbuffer as the default framebuffer.
class EglContext {
 public:
  // Makes the context and its surface current on the calling thread. On
  // failure returns null and puts what failed into *error ("no EGL display",
  // "no ES 2 configuration", "no stencil", ...).
  static std::unique_ptr<EglContext> create(int width, int height, std::string* error);

  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Which EGL platform the display came from ("surfaceless" or "default").
  const std::string& platformName() const { return m_platform; }

  bool makeCurrent();
  // Ends the frame; pbuffers are single-buffered, so this only flushes.
  void present();

 private:
  EglContext() = default;
  bool init(int width, int height, std::string* error);

  void* m_display = nullptr;
  void* m_config = nullptr;
  void* m_context = nullptr;
  void* m_surface = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::string m_platform;
};

}  // namespace engine
