/*
 * Copies what the renderer submits into a RecordedFrame that can be queried afterwards, without
 * drawing anything. beginFrame() starts a fresh record, the scissor and stencil setters change the
 * state stamped on later quads and draws, and endFrame() turns the record into the last frame.
 * Quads and draws that arrive outside a frame are not recorded. Textures and programs exist only
 * as descriptions and names; a draw copies the names when it is recorded, so deleting a resource
 * later does not alter the record.
 */
#include "engine/render/NullRenderDevice.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Demangles the type's name, falling back to the raw name on failure, and keeps what follows the
// last "::", so "engine::Sprite" becomes "Sprite".
std::string shortClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
  // the null of a failed call.
  std::free(demangled);
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Gives the upright box around the four corners, whatever their order or rotation: (0,1), (1,0),
// (2,1) and (1,2) give origin 0,0 and size 2 x 2.
Rect extentOf(const Quad& q) {
  const Vertex* v = q.corners;
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

std::vector<std::string> RecordedFrame::drawnNames() const {
  std::vector<std::string> names;
  for (const RecordedQuad& q : quads) names.push_back(q.name());
  return names;
}

// Matches either name, so a quad with a debug name is still found by its class, although name()
// reports only the debug name. The result points into quads and must not be used once they are
// cleared or added to.
const RecordedQuad* RecordedFrame::findQuad(const std::string& name) const {
  for (const RecordedQuad& q : quads) {
    if (q.debugName == name || q.className == name) return &q;
  }
  return nullptr;
}

void NullRenderDevice::beginFrame(const FrameSetup& setup) {
  if (m_inFrame) ENGINE_LOG_WARNING("NullRenderDevice: frame begun twice");
  m_inFrame = true;
  // Clearing keeps the vectors' capacity, so the buffers that endFrame() swaps back are reused.
  m_current.quads.clear();
  m_current.draws.clear();
  m_current.index = ++m_frames;
  m_current.viewport = setup.viewport;
  m_current.clearColor = setup.clearColor;
  // Scissor and stencil do not carry over between frames; they have to be set again after this
  // call.
  m_scissor = ScissorState();
  m_stencil = StencilState();
}

void NullRenderDevice::endFrame() {
  m_inFrame = false;
  // m_current now holds the older record until the next beginFrame() clears it.
  std::swap(m_last, m_current);
}

TextureId NullRenderDevice::createTexture(const TextureDesc& desc, const void*) {
  if (desc.width <= 0 || desc.height <= 0) {
    ENGINE_LOG_ERROR("NullRenderDevice: texture '%s' of bad size %dx%d", desc.name.c_str(), desc.width,
                     desc.height);
    return 0;
  }
  // Textures and programs share one counter that starts at 1, so 0 stays free to mean none or the
  // default program.
  TextureId id = m_nextId++;
  m_textures[id] = desc;
  return id;
}

bool NullRenderDevice::updateTexture(TextureId texture, int x, int y, int width, int height, const void*) {
  auto it = m_textures.find(texture);
  if (it == m_textures.end()) {
    ENGINE_LOG_ERROR("NullRenderDevice: update of unknown texture %u", texture);
    return false;
  }
  const TextureDesc& d = it->second;
  // On a texture 64 wide, x 60 with width 8 would end at 68 and is refused. The pixels themselves
  // are not kept.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > d.width || y + height > d.height) {
    ENGINE_LOG_ERROR("NullRenderDevice: update %d,%d %dx%d outside texture '%s' (%dx%d)", x, y, width, height,
                     d.name.c_str(), d.width, d.height);
    return false;
  }
  return true;
}

void NullRenderDevice::deleteTexture(TextureId texture) {
  if (texture != 0 && m_textures.erase(texture) == 0) {
    ENGINE_LOG_WARNING("NullRenderDevice: delete of unknown texture %u", texture);
  }
}

ProgramId NullRenderDevice::createProgram(const std::string& name, const std::string& vertexSource,
                                          const std::string& fragmentSource) {
  if (vertexSource.empty() || fragmentSource.empty()) {
    ENGINE_LOG_ERROR("NullRenderDevice: program '%s' has an empty source", name.c_str());
    return 0;
  }
  ProgramId id = m_nextId++;
  m_programs[id] = name;
  return id;
}

void NullRenderDevice::deleteProgram(ProgramId program) {
  if (program != 0 && m_programs.erase(program) == 0) {
    ENGINE_LOG_WARNING("NullRenderDevice: delete of unknown program %u", program);
  }
}

std::string NullRenderDevice::textureName(TextureId texture) const {
  auto it = m_textures.find(texture);
  return it == m_textures.end() ? std::string() : it->second.name;
}

std::string NullRenderDevice::programName(ProgramId program) const {
  if (program == 0) return "default";
  auto it = m_programs.find(program);
  return it == m_programs.end() ? std::string() : it->second;
}

void NullRenderDevice::draw(const DrawCommand& command) {
  if (!m_inFrame) {
    ENGINE_LOG_WARNING("NullRenderDevice: draw outside a frame");
    return;
  }
  RecordedDraw d;
  d.primitive = command.primitive;
  d.vertexCount = command.vertexCount;
  d.positions.reserve(command.vertexCount);
  d.colors.reserve(command.vertexCount);
  // Vertices are copied out, so the record does not depend on the command's buffer after the call.
  for (size_t i = 0; i < command.vertexCount; ++i) {
    d.positions.emplace_back(command.vertices[i].x, command.vertices[i].y);
    d.colors.push_back(command.vertices[i].color);
  }
  if (command.state.texture != 0) {
    d.texture = textureName(command.state.texture);
    if (d.texture.empty())
      ENGINE_LOG_WARNING("NullRenderDevice: draw with unknown texture %u", command.state.texture);
  }
  d.program = programName(command.state.program);
  d.uniforms = command.state.uniforms;
  d.blend = command.state.blend;
  d.scissor = m_scissor;
  d.stencil = m_stencil;
  m_current.draws.push_back(std::move(d));
}

bool NullRenderDevice::readPixels(const Rect& glPixels, std::vector<uint8_t>& rgba) {
  ENGINE_LOG_ERROR("NullRenderDevice: no pixels to read back (%.0f,%.0f %.0fx%.0f)",
                   static_cast<double>(glPixels.origin.x), static_cast<double>(glPixels.origin.y),
                   static_cast<double>(glPixels.size.width), static_cast<double>(glPixels.size.height));
  // Emptied so the caller does not mistake earlier contents for a result.
  rgba.clear();
  return false;
}

// Each class name is worked out once and cached. The reference stays good as the map grows,
// because unordered_map does not move its elements.
const std::string& NullRenderDevice::classNameOf(const Node& node) {
  std::type_index type(typeid(node));
  auto it = m_classNames.find(type);
  if (it == m_classNames.end()) it = m_classNames.emplace(type, shortClassName(typeid(node))).first;
  return it->second;
}

void NullRenderDevice::quadSubmitted(const Quad& quad, const Node* node) {
  if (!m_inFrame) return;
  RecordedQuad q;
  if (node) {
    q.className = classNameOf(*node);
    q.tag = node->getTag();
    q.debugName = node->getDebugName();
  }
  q.quad = quad;
  q.bounds = extentOf(quad);
  q.scissor = m_scissor;
  q.stencil = m_stencil;
  // This is the index the next recorded draw will get, so a quad must be reported before the draw
  // that carries it.
  q.drawIndex = m_current.draws.size();
  m_current.quads.push_back(std::move(q));
}

}  // namespace engine
