/*
 * Draws batches of vertices through OpenGL ES 2.0 and owns the GL textures, programs and buffers
 * this takes. Callers hold ids from one counter shared by textures and programs, and maps turn
 * them into GL names; 0 stands for none. beginFrame() resets the masks, tests and viewport, then
 * each draw() picks a program, sets its uniforms, binds texture and blending, and uploads its
 * vertices. Scissor and stencil persist between draws, and setStencil() relies on the remembered
 * scissor to restore it after a clear. endFrame() can keep a copy of the frame, from which
 * readPixels() then answers.
 */
#include "engine/render/GlesRenderDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ActiveRenderDevice.h"
#include "engine/render/Shaders.h"

#ifndef NDEBUG
// A macro, so that file, function and line are those of the place that checks.
#define GLES_CHECK_ERROR() logErrors(__FILE__, __func__, __LINE__)
#else
#define GLES_CHECK_ERROR() ((void)0)
#endif

namespace engine {
namespace {

// 16-bit indices reach 65,536 vertices: 16,384 quads a draw at most.
constexpr size_t kMaxQuadsPerDraw = 16384;

GLenum glPrimitive(Primitive p) {
  switch (p) {
    // draw() sends quads through the index buffer as two triangles each, so they count as
    // triangles here.
    case Primitive::Quads:
    case Primitive::Triangles: return GL_TRIANGLES;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    case Primitive::Lines: return GL_LINES;
    case Primitive::LineStrip: return GL_LINE_STRIP;
    case Primitive::LineLoop: return GL_LINE_LOOP;
    case Primitive::Points: return GL_POINTS;
  }
  return GL_TRIANGLES;
}

// Shaders and programs have separate GL queries for the same kind of log, hence the flag.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so &text[0] has a place to point at even when the driver reports no log.
  std::string text(size_t(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, &text[0]);
  else
    glGetShaderInfoLog(object, length, nullptr, &text[0]);
  // The reported length counts the closing NUL; cutting at the first NUL drops it and any unused
  // tail.
  text.resize(std::strlen(text.c_str()));
  return text;
}

GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  // Null lengths tell GL that the source ends at its NUL.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    ENGINE_LOG_ERROR("GLES2: the %s shader of program '%s' does not compile: %s",
                     kind == GL_VERTEX_SHADER ? "vertex" : "fragment", name.c_str(),
                     infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
GLint roundPixel(float v) { return GLint(std::lround(v)); }

void logErrors(const char* file, const char* function, int line) {
  // glGetError returns one recorded error a call and clears it, so the loop runs until none is
  // left.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    ENGINE_LOG_ERROR("OpenGL error 0x%04X in %s %s %d\n", error, file, function, line);
}

}  // namespace

// Needs a current context, since it makes GL objects at once. The quad indices are the same for
// every batch, so they are computed and uploaded a single time.
GlesRenderDevice::GlesRenderDevice(int frameWidth, int frameHeight)
    : m_frameWidth(frameWidth), m_frameHeight(frameHeight) {
  glGetIntegerv(GL_STENCIL_BITS, &m_stencilBits);
  glGenBuffers(1, &m_vertexBuffer);
  glGenBuffers(1, &m_indexBuffer);
  std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
  for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
    // A quad's corners come in strip order: bottom-left, bottom-right, top-left, top-right.
    GLushort base = GLushort(q * 4);
    GLushort* out = &indices[q * 6];
    // Two triangles share the edge from bottom-right to top-left and turn the same way. Quad 1
    // gives 4, 5, 6 and 6, 5, 7.
    out[0] = base;
    out[1] = GLushort(base + 1);
    out[2] = GLushort(base + 2);
    out[3] = GLushort(base + 2);
    out[4] = GLushort(base + 1);
    out[5] = GLushort(base + 3);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  m_textured = createProgram("device textured", shaders::kPositionTextureColorVert,
                             shaders::kPositionTextureColorFrag);
  m_colored = createProgram("device colour", shaders::kPositionColorVert, shaders::kPositionColorFrag);
  // Pixel rows are tightly packed. With GL's default alignment of 4, a row of 15 bytes would be
  // taken as 16 and the following rows would shift.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  GLES_CHECK_ERROR();
}

GlesRenderDevice::~GlesRenderDevice() {
  for (auto& entry : m_textures) glDeleteTextures(1, &entry.second.id);
  // Deleted directly, because deleteProgram() refuses the device's own two programs. The context
  // must still be current here.
  for (auto& entry : m_programs) glDeleteProgram(entry.second.id);
  glDeleteBuffers(1, &m_vertexBuffer);
  glDeleteBuffers(1, &m_indexBuffer);
}

void GlesRenderDevice::setFrameSize(int width, int height) {
  m_frameWidth = width;
  m_frameHeight = height;
  // A copy in the old size no longer fits the row arithmetic of readPixels(); read-backs from the
  // copy fail until the next endFrame().
  m_lastFrame.clear();
}

void GlesRenderDevice::logPendingErrors(const char* file, const char* function, int line) {
  // Without a GLES device there may be no context to ask, so no GL call is made. The cast also
  // gives null when no device is active.
  if (dynamic_cast<GlesRenderDevice*>(activeRenderDevice()) == nullptr) return;
  logErrors(file, function, line);
}

void GlesRenderDevice::beginFrame(const FrameSetup& setup) {
  // glClear obeys the scissor, the colour mask and the stencil mask, so these are reset first. A
  // frame that ended inside a clip would otherwise leave parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(setup.clearColor.r, setup.clearColor.g, setup.clearColor.b, setup.clearColor.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The viewport does not limit glClear, so the clear colour also fills the area around it.
  glViewport(roundPixel(setup.viewport.getMinX()), roundPixel(setup.viewport.getMinY()),
             roundPixel(setup.viewport.size.width), roundPixel(setup.viewport.size.height));
  glEnable(GL_BLEND);
  // Matches the scissor test switched off above; a stale value would make setStencil() turn an old
  // scissor back on.
  m_scissor = ScissorState();
}

void GlesRenderDevice::endFrame() {
  GLES_CHECK_ERROR();
  if (!m_keepLastFrame) return;
  m_lastFrame.resize(size_t(m_frameWidth) * size_t(m_frameHeight) * 4);
  glReadPixels(0, 0, m_frameWidth, m_frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_lastFrame.data());
  // A failed read leaves no copy, so readPixels() reports failure instead of handing out stale or
  // blank pixels.
  if (glGetError() != GL_NO_ERROR) m_lastFrame.clear();
}

void GlesRenderDevice::setKeepLastFrame(bool keep) {
  m_keepLastFrame = keep;
  if (!keep) m_lastFrame.clear();
}

// Returns 0 on failure, after deleting the GL texture if one was made. Null pixels allocate
// storage with undefined contents, to be filled by updateTexture().
TextureId GlesRenderDevice::createTexture(const TextureDesc& desc, const void* pixels) {
  if (desc.width <= 0 || desc.height <= 0) {
    ENGINE_LOG_ERROR("GLES2: texture '%s' of bad size %dx%d", desc.name.c_str(), desc.width, desc.height);
    return 0;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (desc.width > maxSize || desc.height > maxSize) {
    ENGINE_LOG_ERROR("GLES2: texture '%s' of %dx%d is larger than the driver's %d", desc.name.c_str(),
                     desc.width, desc.height, maxSize);
    return 0;
  }
  TextureInfo info;
  info.width = desc.width;
  info.height = desc.height;
  info.format = desc.format;
  info.name = desc.name;
  glGenTextures(1, &info.id);
  glBindTexture(GL_TEXTURE_2D, info.id);
  // No mipmaps are uploaded, and GL's default minifying filter needs them: without this setting
  // the texture would be incomplete and sample as black.
  GLint filter = desc.linearFilter ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Repeating is the repeat program's work (fract), so any size repeats.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  // ES 2.0 also requires clamping for sizes that are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLenum format = pixelFormatGlFormat(desc.format);
  // ES 2.0 wants the internal format equal to the pixel format, so the same value is passed twice.
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), desc.width, desc.height, 0, format,
               pixelFormatGlType(desc.format), pixels);
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    ENGINE_LOG_ERROR("GLES2: texture '%s' not made: OpenGL error 0x%04X", desc.name.c_str(), error);
    glDeleteTextures(1, &info.id);
    return 0;
  }
  TextureId id = m_nextId++;
  m_textures[id] = info;
  return id;
}

bool GlesRenderDevice::updateTexture(TextureId texture, int x, int y, int width, int height,
                                     const void* pixels) {
  auto it = m_textures.find(texture);
  if (it == m_textures.end()) {
    ENGINE_LOG_ERROR("GLES2: update of unknown texture %u", texture);
    return false;
  }
  const TextureInfo& t = it->second;
  // The rectangle must lie wholly inside: on a texture 64 wide, x 60 with width 8 reaches 68 and
  // is refused. Null pixels are refused with the same message.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height ||
      pixels == nullptr) {
    ENGINE_LOG_ERROR("GLES2: update %d,%d %dx%d outside texture '%s' (%dx%d)", x, y, width, height,
                     t.name.c_str(), t.width, t.height);
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, t.id);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, pixelFormatGlFormat(t.format),
                  pixelFormatGlType(t.format), pixels);
  GLES_CHECK_ERROR();
  return true;
}

void GlesRenderDevice::deleteTexture(TextureId texture) {
  auto it = m_textures.find(texture);
  // An unknown id, 0 included, is ignored, so deleting twice does no harm.
  if (it == m_textures.end()) return;
  glDeleteTextures(1, &it->second.id);
  m_textures.erase(it);
}

unsigned GlesRenderDevice::build(const std::string& name, const std::string& vertexSource,
                                 const std::string& fragmentSource) {
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
  // The fragment shader is compiled only after the vertex shader succeeds, so a broken vertex
  // shader logs one error, not two.
  GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
  if (fragment == 0) {
    if (vertex) glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
  // draw() relies on these fixed slots for every program.
  glBindAttribLocation(program, kAttribPosition, kAttribPositionName);
  glBindAttribLocation(program, kAttribColor, kAttribColorName);
  glBindAttribLocation(program, kAttribTexCoord, kAttribTexCoordName);
  glLinkProgram(program);
  // The shaders are still attached, so GL only marks them and frees them along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    ENGINE_LOG_ERROR("GLES2: program '%s' does not link: %s", name.c_str(), infoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

ProgramId GlesRenderDevice::createProgram(const std::string& name, const std::string& vertexSource,
                                          const std::string& fragmentSource) {
  GLuint glProgram = build(name, vertexSource, fragmentSource);
  if (glProgram == 0) return 0;
  Program p;
  p.id = glProgram;
  p.name = name;
  // A shader without one of these built-ins gets -1, which applyUniforms() skips.
  p.projection = glGetUniformLocation(glProgram, kUniformProjectionName);
  p.sampler = glGetUniformLocation(glProgram, kUniformTextureName);
  ProgramId id = m_nextId++;
  m_programs[id] = std::move(p);
  return id;
}

void GlesRenderDevice::deleteProgram(ProgramId program) {
  auto it = m_programs.find(program);
  // The device's own programs stay, because programFor() falls back on them.
  if (it == m_programs.end() || program == m_textured || program == m_colored) return;
  glDeleteProgram(it->second.id);
  m_programs.erase(it);
}

// Program 0 means the textured program when the state has a texture and the coloured one when not.
// An id that is no longer in the map gets the same choice, with a warning. Null comes back only
// when that default did not build.
GlesRenderDevice::Program* GlesRenderDevice::programFor(const DrawState& state) {
  ProgramId id = state.program != 0 ? state.program : (state.texture != 0 ? m_textured : m_colored);
  auto it = m_programs.find(id);
  if (it == m_programs.end()) {
    ENGINE_LOG_WARNING("GLES2: draw with unknown program %u", state.program);
    it = m_programs.find(state.texture != 0 ? m_textured : m_colored);
    if (it == m_programs.end()) return nullptr;
  }
  return &it->second;
}

// The program must already be in use, since glUniform calls act on the current one. Values stay in
// the GL program between draws, so a uniform missing from this command keeps what an earlier draw
// gave it.
void GlesRenderDevice::applyUniforms(Program& program, const DrawCommand& command) {
  if (program.projection >= 0) glUniformMatrix4fv(program.projection, 1, GL_FALSE, command.projection.m);
  if (program.sampler >= 0) glUniform1i(program.sampler, 0);
  for (const UniformValue& u : command.state.uniforms) {
    auto found = program.locations.find(u.name);
    if (found == program.locations.end())
      found = program.locations.emplace(u.name, glGetUniformLocation(program.id, u.name.c_str())).first;
    GLint location = found->second;
    if (location < 0) continue;  // not in this shader (or optimised away)
    const float* v = u.values.data();
    switch (u.type) {
      // Integers travel as floats, which hold whole numbers exactly up to 16,777,216.
      case UniformValue::Type::Int: glUniform1i(location, GLint(v[0])); break;
      case UniformValue::Type::Float: glUniform1f(location, v[0]); break;
      case UniformValue::Type::Vec2: glUniform2fv(location, 1, v); break;
      case UniformValue::Type::Vec3: glUniform3fv(location, 1, v); break;
      case UniformValue::Type::Vec4: glUniform4fv(location, 1, v); break;
      case UniformValue::Type::Mat4: glUniformMatrix4fv(location, 1, GL_FALSE, v); break;
    }
  }
}

// Expects draw() to have bound the vertex buffer and set the attributes. 70,000 vertices are
// 17,500 quads and go out as 16,384 and then 1,116. Vertices beyond the last full quad are
// dropped: 10 vertices draw 2 quads.
void GlesRenderDevice::drawQuads(const Vertex* vertices, size_t count) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  for (size_t first = 0; first + 4 <= count; first += kMaxQuadsPerDraw * 4) {
    size_t quads = std::min((count - first) / 4, kMaxQuadsPerDraw);
    // Each batch is uploaded to the start of the buffer, so the same indices from 0 and the same
    // attribute offsets serve it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * 4 * sizeof(Vertex)), vertices + first, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  }
}

void GlesRenderDevice::draw(const DrawCommand& command) {
  if (command.vertexCount == 0) return;
  Program* program = programFor(command.state);
  if (program == nullptr) return;
  glUseProgram(program->id);
  applyUniforms(*program, command);

  glActiveTexture(GL_TEXTURE0);
  auto texture = m_textures.find(command.state.texture);
  // An unknown or missing texture binds 0, so a texture from an earlier draw cannot show through.
  glBindTexture(GL_TEXTURE_2D, texture != m_textures.end() ? texture->second.id : 0);
  // Colours are expected without alpha multiplied in. At alpha 0.25 normal blending keeps 0.75 of
  // what is below; additive keeps all of it.
  glBlendFunc(GL_SRC_ALPHA, command.state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

  // glVertexAttribPointer records the buffer bound at the call, so this comes first; the pointers
  // below are then byte offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(kAttribPosition);
  glEnableVertexAttribArray(kAttribColor);
  glEnableVertexAttribArray(kAttribTexCoord);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  // Normalised, so bytes 0 to 255 reach the shader as 0.0 to 1.0.
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));

  if (command.primitive == Primitive::Quads) {
    drawQuads(command.vertices, command.vertexCount);
  } else {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(command.vertexCount * sizeof(Vertex)), command.vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(glPrimitive(command.primitive), 0, GLsizei(command.vertexCount));
  }
  GLES_CHECK_ERROR();
}

void GlesRenderDevice::setScissor(const ScissorState& scissor) {
  // Remembered even when disabled, because setStencil() consults it after its clear.
  m_scissor = scissor;
  if (!scissor.enabled) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  const Rect& r = scissor.glPixels;
  // Edges are rounded, not the width, so rectangles that share an edge meet without gap or
  // overlap. From 10.4 to 20.6 gives 10 to 21, a width of 11, where rounding 10.2 would give 10.
  GLint x0 = roundPixel(r.getMinX()), y0 = roundPixel(r.getMinY());
  GLint x1 = roundPixel(r.getMaxX()), y1 = roundPixel(r.getMaxY());
  // A negative size would be a GL error and leave the old scissor in place; zero clips everything.
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Levels count from 1 and each owns one stencil bit, so nested masks share the buffer. Write draws
// a mask's shape into its level's bit; the remaining mode draws colour only where the masks match.
void GlesRenderDevice::setStencil(const StencilState& stencil) {
  if (stencil.mode == StencilState::Mode::Off) {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    return;
  }
  if (m_stencilBits < stencil.level) {
    // Logged once for the device's lifetime, as this can be reached many times a frame.
    if (!m_stencilWarned)
      ENGINE_LOG_ERROR("GLES2: %d stencil bits, level %d wanted; drawing unclipped", m_stencilBits,
                       stencil.level);
    m_stencilWarned = true;
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  // Level 3 gives bit 4 and below 3, the bits of levels 1 and 2.
  const GLuint bit = 1u << (stencil.level - 1);
  const GLuint below = bit - 1;
  glEnable(GL_STENCIL_TEST);
  if (stencil.mode == StencilState::Mode::Write) {
    // A fresh mask for the level: clear its bit over the whole frame.
    glStencilMask(bit);
    // glClear obeys the scissor, so it is lifted for the clear and restored after. The stencil
    // mask set above confines the clear to this level's bit, leaving the outer masks whole.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (m_scissor.enabled) glEnable(GL_SCISSOR_TEST);
    glStencilFunc(GL_ALWAYS, GLint(bit), bit);
    // Replace stores the reference value through the stencil mask, so just this level's bit is set
    // where the shape is drawn. Colour is masked off to keep the shape itself unseen.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  } else {
    glStencilMask(0);
    // At level 2 the test looks at bits 3. The normal case needs 3, inside both masks; the
    // inverted case needs 1, inside the outer mask but outside this one.
    glStencilFunc(GL_EQUAL, GLint(stencil.inverted ? below : (bit | below)), bit | below);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
}

// Coordinates are in frame pixels with y counted from the bottom, and rows come out bottom first.
// On failure rgba is emptied.
bool GlesRenderDevice::readPixels(const Rect& glPixels, std::vector<uint8_t>& rgba) {
  GLint x = roundPixel(glPixels.getMinX()), y = roundPixel(glPixels.getMinY());
  GLint w = roundPixel(glPixels.size.width), h = roundPixel(glPixels.size.height);
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > m_frameWidth || y + h > m_frameHeight) {
    ENGINE_LOG_ERROR("GLES2: read-back %d,%d %dx%d outside the %dx%d frame", x, y, w, h, m_frameWidth,
                     m_frameHeight);
    rgba.clear();
    return false;
  }
  rgba.resize(size_t(w) * size_t(h) * 4);
  if (m_keepLastFrame) {
    // The size differs before the first kept frame, after setFrameSize() and after a failed read
    // in endFrame().
    if (m_lastFrame.size() != size_t(m_frameWidth) * size_t(m_frameHeight) * 4) {
      ENGINE_LOG_ERROR("GLES2: no frame kept to read back yet");
      rgba.clear();
      return false;
    }
    const size_t row = size_t(w) * 4;
    for (GLint r = 0; r < h; ++r) {
      // Skips whole frame rows, then x pixels, at 4 bytes each. In a frame 100 wide, x 10, y 2 and
      // r 1 start at (3 * 100 + 10) * 4 = 1240.
      const uint8_t* from = &m_lastFrame[(size_t(y + r) * size_t(m_frameWidth) + size_t(x)) * 4];
      std::copy(from, from + row, &rgba[size_t(r) * row]);
    }
    return true;
  }
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    ENGINE_LOG_ERROR("GLES2: read-back failed: OpenGL error 0x%04X", error);
    rgba.clear();
    return false;
  }
  return true;
}

}  // namespace engine
