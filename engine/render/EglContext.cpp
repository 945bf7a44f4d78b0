/*
 * Sets up an OpenGL ES 2 context that draws into an offscreen pbuffer. init goes through display,
 * configuration, API, context and surface in that order, since each step needs the ones before it,
 * then makes the context current and queries it. Each handle is stored as soon as it exists, so
 * when a step fails the destructor releases what was made so far. Failures come back as a text
 * with the reason, and create then returns null.
 */
#include "engine/render/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Matches whole names only: looking for EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image"
// rejects the first hit, which is followed by "_", and accepts the second. The name must not be
// empty, or p could stop advancing.
bool hasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    bool startOk = p == list || p[-1] == ' ';
    bool endOk = p[n] == ' ' || p[n] == '\0';
    if (startOk && endOk) return true;
  }
  return false;
}

// Mesa's surfaceless platform needs neither X nor a GPU node; the default
// display is the fallback for EGL builds without it.
EGLDisplay openDisplay(std::string* platform) {
  // Without a display this asks for the client extensions; an EGL that does not support the query
  // returns null, which hasExtension takes as an empty list.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
      hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
    // Extension functions need not be exported by the library, so the address is looked up at run
    // time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
      EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      // A display that does not initialise is no failure yet: control falls through to the default
      // display.
      if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
        *platform = "surfaceless";
        return d;
      }
    }
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
    *platform = "default";
    return d;
  }
  return EGL_NO_DISPLAY;
}

// Room for one configuration is passed, so the result is 0 or 1, not the full number of matches.
// The sizes are minimums, and a failed call counts as no match.
int countConfigs(EGLDisplay display, EGLint stencil, EGLConfig* first) {
  const EGLint attributes[] = {EGL_SURFACE_TYPE,
                               EGL_PBUFFER_BIT,
                               EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_ES2_BIT,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_ALPHA_SIZE,
                               8,
                               EGL_STENCIL_SIZE,
                               stencil,
                               EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display, attributes, first, 1, &count)) return 0;
  return count;
}

const char* glText(GLenum name) {
  // glGetString gives null without a current context; the "?" keeps the %s in the log line valid.
  const GLubyte* text = glGetString(name);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string* error) {
  std::unique_ptr<EglContext> context(new EglContext());
  // init writes its reason unconditionally, so it gets a local string and the caller may pass a
  // null error.
  std::string reason;
  if (!context->init(width, height, &reason)) {
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  return context;
}

bool EglContext::init(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = formatString("bad frame size %dx%d", width, height);
    return false;
  }
  m_width = width;
  m_height = height;

  EGLDisplay display = openDisplay(&m_platform);
  if (display == EGL_NO_DISPLAY) {
    *error = formatString("no EGL display (EGL error 0x%04X)", eglGetError());
    return false;
  }
  m_display = display;

  EGLConfig config = nullptr;
  if (countConfigs(display, 8, &config) == 0) {
    // The second query, without a stencil, only picks the message: it tells a missing stencil from
    // a missing ES 2 configuration.
    EGLConfig unused = nullptr;
    *error = countConfigs(display, 0, &unused) > 0
                 ? "no stencil: no RGBA8 ES 2 configuration with an 8-bit stencil buffer"
                 : "no ES 2 configuration: no RGBA8 pbuffer configuration with the ES 2 bit";
    return false;
  }
  m_config = config;

  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    *error = formatString("no OpenGL ES API (EGL error 0x%04X)", eglGetError());
    return false;
  }
  // Without this attribute EGL would create an ES 1 context.
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    *error = formatString("no ES 2 context (EGL error 0x%04X)", eglGetError());
    return false;
  }
  m_context = context;

  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
  if (surface == EGL_NO_SURFACE) {
    *error = formatString("no %dx%d pbuffer surface (EGL error 0x%04X)", width, height, eglGetError());
    return false;
  }
  m_surface = surface;

  if (!makeCurrent()) {
    *error = formatString("cannot make the context current (EGL error 0x%04X)", eglGetError());
    return false;
  }
  GLint stencilBits = 0;
  // The configuration was asked for 8 bits, but this checks what the surface really has; the query
  // works only once the context is current.
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  if (stencilBits < 8) {
    *error = formatString("no stencil: the surface has %d stencil bits", stencilBits);
    return false;
  }
  glViewport(0, 0, width, height);
  ENGINE_LOG_INFO("EGL %s display: %s, %s, %dx%d", m_platform.c_str(), glText(GL_RENDERER),
                  glText(GL_VERSION), width, height);
  return true;
}

EglContext::~EglContext() {
  if (m_display == nullptr) return;
  // Released first, because EGL puts off destroying a context or surface that is still current.
  // This affects the calling thread only, so destroy the object on the thread that uses it.
  eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (m_surface != nullptr) eglDestroySurface(m_display, m_surface);
  if (m_context != nullptr) eglDestroyContext(m_display, m_context);
  // The display is not terminated: EGL hands every caller the same display,
  // so terminating it would pull it from under any other context of the
  // process (and unload the driver, hiding its allocations from leak checks).
  eglReleaseThread();
}

bool EglContext::makeCurrent() {
  return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

// A pbuffer has no window to swap to, so the commands are just flushed; glFlush does not wait for
// them to finish.
void EglContext::present() { glFlush(); }

}  // namespace engine
