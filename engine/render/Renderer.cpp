/*
 * Batches node drawing into device draws. Vertices are moved to design points as they arrive, so
 * m_pending can mix quads from different nodes under one m_pendingState. Each change of clip or
 * stencil flushes first, so pending quads are drawn under the settings they were submitted with;
 * the scissor and stencil stacks then send their new top to the device. Drawing works between
 * beginFrame() and endFrame(), and m_device stays the same for that time.
 */
#include "engine/render/Renderer.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/GLView.h"

namespace engine {
namespace {

// Near and far planes of the projection. toDesign() leaves z as it is, so a vertex needs a z
// within 1024 either side of 0 to be visible through it.
constexpr float kDepth = 1024;

}  // namespace

Signal<>& Renderer::deviceChanged() {
  static Signal<> s_deviceChanged;
  return s_deviceChanged;
}

void Renderer::setDevice(RenderDevice* device) {
  if (m_inFrame) {
    ENGINE_LOG_ERROR("Renderer::setDevice: not during a frame; ignored");
    return;
  }
  // Compares with the live device: a destroyed one reads as null, so a new device counts as a
  // change even at the same address.
  bool changed = device != m_deviceLink.get();
  m_deviceLink = RenderDeviceLink(device);
  m_device = device;
  if (changed) deviceChanged().emit();
}

void Renderer::beginFrame(const Rect& viewport, const Size& designSize) {
  m_inFrame = true;
  m_drawCalls = m_quads = 0;
  m_device = m_deviceLink.get();
  if (m_device == nullptr && m_deviceLink.address() != nullptr) {
    ENGINE_LOG_ERROR("Renderer: its render device was destroyed while set; drawing nothing");
    // Forgetting the dead device makes this log once, not every frame.
    m_deviceLink = RenderDeviceLink();
  }
  m_matrixStack.reset();
  m_projection = Mat4::orthographic(0, designSize.width, 0, designSize.height, -kDepth, kDepth);
  m_pending.clear();
  m_scissors.clear();
  m_stencils.clear();
  if (m_device) m_device->beginFrame(FrameSetup{viewport, m_clearColor});
}

void Renderer::endFrame() {
  if (!m_inFrame) return;
  flush();
  if (!m_scissors.empty() || !m_stencils.empty()) {
    ENGINE_LOG_WARNING("Renderer: frame ended with %zu scissors and %zu stencil levels open",
                       m_scissors.size(), m_stencils.size());
    m_scissors.clear();
    m_stencils.clear();
    // These do nothing outside a frame, so they run before m_inFrame is cleared.
    applyScissor();
    applyStencil();
  }
  if (m_matrixStack.depth() != 1) {
    ENGINE_LOG_WARNING("Renderer: frame ended with %zu matrices pushed", m_matrixStack.depth() - 1);
  }
  if (m_device) m_device->endFrame();
  m_inFrame = false;
  m_lastDrawCalls = m_drawCalls;
  m_lastQuads = m_quads;
}

// True guarantees a non-null m_device, which the draw methods use unchecked. A missing device is
// silent; a call outside a frame is logged.
bool Renderer::canDraw(const char* what) {
  if (!m_inFrame) {
    ENGINE_LOG_WARNING("Renderer: %s outside a frame dropped", what);
    return false;
  }
  return m_device != nullptr;
}

Vertex Renderer::toDesign(const Vertex& v) const {
  Vertex out = v;
  Point p = m_matrixStack.top().transformPoint(Point(v.x, v.y));
  out.x = p.x;
  out.y = p.y;
  return out;
}

void Renderer::drawQuad(const Quad& quad, const DrawState& state, const Node* node) {
  if (!canDraw("quad")) return;
  // The old batch has to go out before m_pendingState is replaced. Two quads of state A and then
  // one of B send 8 vertices with A and leave 4 pending.
  if (!m_pending.empty() && state != m_pendingState) flush();
  if (m_pending.empty()) m_pendingState = state;
  Quad design;
  for (int i = 0; i < 4; ++i) design.corners[i] = toDesign(quad.corners[i]);
  m_device->quadSubmitted(design, node);
  m_pending.insert(m_pending.end(), std::begin(design.corners), std::end(design.corners));
  ++m_quads;
}

void Renderer::drawCustom(Primitive primitive, const Vertex* vertices, size_t count, const DrawState& state) {
  if (!canDraw("custom draw") || count == 0) return;
  flush();
  std::vector<Vertex> design;
  design.reserve(count);
  for (size_t i = 0; i < count; ++i) design.push_back(toDesign(vertices[i]));
  sendDraw(primitive, design.data(), design.size(), state);
}

// Quads are pending only if canDraw() passed in this frame, so m_device is set when sendDraw()
// runs.
void Renderer::flush() {
  if (m_pending.empty()) return;
  sendDraw(Primitive::Quads, m_pending.data(), m_pending.size(), m_pendingState);
  m_pending.clear();
}

void Renderer::sendDraw(Primitive primitive, const Vertex* vertices, size_t count, const DrawState& state) {
  m_device->draw(DrawCommand{primitive, vertices, count, state, m_projection});
  ++m_drawCalls;
}

void Renderer::pushScissorInPoints(const Rect& rect) {
  flush();
  // Each entry is already cut by those below it, so the top alone is the whole clip: x from 0 to
  // 100, then 50 to 150, leaves 50 to 100, and a pop restores 0 to 100.
  m_scissors.push_back(m_scissors.empty() ? rect : rect.intersection(m_scissors.back()));
  applyScissor();
}

void Renderer::popScissor() {
  if (m_scissors.empty()) {
    ENGINE_LOG_ERROR("Renderer::popScissor: no scissor pushed");
    return;
  }
  flush();
  m_scissors.pop_back();
  applyScissor();
}

void Renderer::applyScissor() {
  if (!m_device || !m_inFrame) return;
  ScissorState s;
  s.enabled = !m_scissors.empty();
  if (s.enabled) {
    s.designPoints = m_scissors.back();
    s.glPixels = m_view.designRectToGLPixels(s.designPoints);
  }
  m_device->setScissor(s);
}

void Renderer::beginStencilLevel() {
  if (getStencilLevel() >= kMaxStencilLevels) {
    ENGINE_LOG_ERROR("Renderer: more than %d stencil levels nested", kMaxStencilLevels);
  }
  flush();
  StencilState s;
  s.mode = StencilState::Mode::Write;
  // Levels count from 1. Past the limit the level is still pushed, so begin and end calls stay
  // paired.
  s.level = getStencilLevel() + 1;
  m_stencils.push_back(s);
  applyStencil();
}

void Renderer::testStencilLevel(bool inverted) {
  if (m_stencils.empty()) {
    ENGINE_LOG_ERROR("Renderer::testStencilLevel: no stencil level begun");
    return;
  }
  // The mask quads must go out while the mode is still Write.
  flush();
  m_stencils.back().mode = StencilState::Mode::Test;
  m_stencils.back().inverted = inverted;
  applyStencil();
}

void Renderer::endStencilLevel() {
  if (m_stencils.empty()) {
    ENGINE_LOG_ERROR("Renderer::endStencilLevel: no stencil level begun");
    return;
  }
  flush();
  m_stencils.pop_back();
  applyStencil();
}

void Renderer::applyStencil() {
  if (!m_device || !m_inFrame) return;
  m_device->setStencil(m_stencils.empty() ? StencilState() : m_stencils.back());
}

}  // namespace engine
