#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Signal.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/FrameSeams.h"

namespace engine {

class GLView;
class Node;

// Immediate drawing for visit(): nodes hand quads and custom draws in their
// own space; the renderer maps them to design points through the top of its
// model-view stack and sends them to the device. Consecutive quads of equal
// state go out as one draw; a state change, a custom draw, a scissor or
// stencil change and the frame's end flush what is pending.
//
// The director owns one and installs it as its DrawStep; nodes reach its
// matrix stack through Node::matrixStack(). Without a device nothing is sent.
class Renderer : public DrawStep {
 public:
  explicit Renderer(const GLView& view) : m_view(view) {}

  // Not owned; null: draw nothing. Changing it mid-frame is not allowed. A
  // device destroyed while set counts as none.
  void setDevice(RenderDevice* device);
  RenderDevice* getDevice() const { return m_deviceLink.get(); }
  // Emitted after any renderer's device changes. What was made on the old
  // device must not be drawn on the new one, so the caches of device objects
  // (textures, programs, sprite frames, animations) empty themselves on it.
  static Signal<>& deviceChanged();

  MatrixStack& getMatrixStack() { return m_matrixStack; }
  // The orthographic projection of the design size onto the viewport.
  const Mat4& getProjection() const { return m_projection; }
  void setClearColor(const Color4F& color) { m_clearColor = color; }
  const Color4F& getClearColor() const { return m_clearColor; }

  void beginFrame(const Rect& viewport, const Size& designSize) override;
  void endFrame() override;
  bool isInFrame() const { return m_inFrame; }

  // The quad is in the current node space (the stack top maps it to design points).
  void drawQuad(const Quad& quad, const DrawState& state, const Node* node);
  // Fans, strips and lists; drawn at once, after what is pending.
  void drawCustom(Primitive primitive, const Vertex* vertices, size_t count, const DrawState& state);
  // Sends the pending quads.
  void flush();

  // Clips to the rectangle (design points) within the current clip; the
  // device gets it in GL pixels through the show-all scale and offset.
  void pushScissorInPoints(const Rect& rect);
  // Back to the previous clip, or none at the bottom of the stack.
  void popScissor();
  bool isScissorEnabled() const { return !m_scissors.empty(); }
  // The current clip in design points (meaningful while enabled).
  Rect getScissorInPoints() const { return m_scissors.empty() ? Rect() : m_scissors.back(); }

  // Stencil levels: begin one, draw its mask, test against it, draw the
  // clipped content, end it (the enclosing level applies again).
  void beginStencilLevel();
  void testStencilLevel(bool inverted = false);
  void endStencilLevel();
  int getStencilLevel() const { return static_cast<int>(m_stencils.size()); }

  // Device draws and quads of the frame in progress and of the last one ended.
  unsigned getDrawCalls() const { return m_drawCalls; }
  unsigned getQuadCount() const { return m_quads; }
  unsigned getLastFrameDrawCalls() const { return m_lastDrawCalls; }
  unsigned getLastFrameQuadCount() const { return m_lastQuads; }

  static constexpr int kMaxStencilLevels = 8;

 private:
  bool canDraw(const char* what);
  void sendDraw(Primitive primitive, const Vertex* vertices, size_t count, const DrawState& state);
  void applyScissor();
  void applyStencil();
  Vertex toDesign(const Vertex& v) const;

  const GLView& m_view;
  RenderDeviceLink m_deviceLink;
  RenderDevice* m_device = nullptr;  // m_deviceLink's device, checked at each frame's start
  MatrixStack m_matrixStack;
  Mat4 m_projection;
  Color4F m_clearColor{0, 0, 0, 1};
  bool m_inFrame = false;

  std::vector<Vertex> m_pending;  // quads in design points
  DrawState m_pendingState;

  std::vector<Rect> m_scissors;
  std::vector<StencilState> m_stencils;

  unsigned m_drawCalls = 0, m_quads = 0;
  unsigned m_lastDrawCalls = 0, m_lastQuads = 0;
};

}  // namespace engine
