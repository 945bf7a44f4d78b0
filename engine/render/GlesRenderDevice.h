#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// The render device over OpenGL ES 2.0, on the context current on the game
// thread (a desktop window's or a headless EglContext's): one streaming vertex
// buffer, a quad index buffer, textures, programs, scissor, stencil levels
// (one bit a level) and read-back. Debug builds check for GL errors after
// each draw. Program 0 is the device's own: texture times vertex colour with
// a texture, vertex colour alone without.
class GlesRenderDevice : public RenderDevice {
 public:
  // The context must be current; the frame is the default framebuffer's size in pixels.
  GlesRenderDevice(int frameWidth, int frameHeight);
  ~GlesRenderDevice() override;
  GlesRenderDevice(const GlesRenderDevice&) = delete;
  GlesRenderDevice& operator=(const GlesRenderDevice&) = delete;

  // False when the device's own programs did not build (logged).
  bool isReady() const { return m_textured != 0 && m_colored != 0; }
  // After a window resize.
  void setFrameSize(int width, int height);
  bool hasStencil() const { return m_stencilBits > 0; }
  // On: every frame is read back at its end and read-backs answer from that
  // copy, so a double-buffered window's frame stays readable after the swap.
  // Off (the default): read-backs read the framebuffer as it is.
  void setKeepLastFrame(bool keep);

  void beginFrame(const FrameSetup& setup) override;
  void endFrame() override;
  TextureId createTexture(const TextureDesc& desc, const void* pixels) override;
  bool updateTexture(TextureId texture, int x, int y, int width, int height, const void* pixels) override;
  void deleteTexture(TextureId texture) override;
  ProgramId createProgram(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource) override;
  void deleteProgram(ProgramId program) override;
  void draw(const DrawCommand& command) override;
  void setScissor(const ScissorState& scissor) override;
  void setStencil(const StencilState& stencil) override;
  int stencilBits() const override { return m_stencilBits; }
  bool readPixels(const Rect& glPixels, std::vector<uint8_t>& rgba) override;

  // Logs every pending GL error as "OpenGL error 0x%04X in %s %s %d\n" (file,
  // function, line) when the director's device is a GLES2 device; nothing on
  // any other. ENGINE_CHECK_GL_ERROR_DEBUG() calls it in debug builds.
  static void logPendingErrors(const char* file, const char* function, int line);

 private:
  struct Program {
    unsigned id = 0;
    std::string name;
    int projection = -1;
    int sampler = -1;
    std::unordered_map<std::string, int> locations;
  };
  struct TextureInfo {
    unsigned id = 0;
    int width = 0, height = 0;
    PixelFormat format = PixelFormat::RGBA8888;
    std::string name;
  };

  unsigned build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
  Program* programFor(const DrawState& state);
  void applyUniforms(Program& program, const DrawCommand& command);
  void drawQuads(const Vertex* vertices, size_t count);

  int m_frameWidth, m_frameHeight;
  int m_stencilBits = 0;
  bool m_stencilWarned = false;
  unsigned m_vertexBuffer = 0;
  unsigned m_indexBuffer = 0;
  ProgramId m_textured = 0, m_colored = 0;
  std::map<ProgramId, Program> m_programs;
  std::map<TextureId, TextureInfo> m_textures;
  unsigned m_nextId = 1;
  ScissorState m_scissor;
  bool m_keepLastFrame = false;
  std::vector<uint8_t> m_lastFrame;  // RGBA, bottom row first, the frame size
};

}  // namespace engine

#ifndef NDEBUG
#define ENGINE_CHECK_GL_ERROR_DEBUG() \
  ::engine::GlesRenderDevice::logPendingErrors(__FILE__, __func__, __LINE__)
#else
#define ENGINE_CHECK_GL_ERROR_DEBUG() ((void)0)
#endif
