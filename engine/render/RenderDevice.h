#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Node;

// The one boundary to the graphics API. The GLES2 device draws; the null
// device records. Every call comes on the game thread, inside a frame except
// for the texture and program calls.
class RenderDevice {
 public:
  RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;
  virtual ~RenderDevice() = default;

  // Clears the whole frame to the colour, then draws inside the viewport;
  // scissor and stencil start off.
  virtual void beginFrame(const FrameSetup& setup) = 0;
  virtual void endFrame() = 0;

  // Pixels: rows top down, tightly packed in the format; null leaves the
  // texture's content undefined. 0 (logged) when the texture cannot be made.
  virtual TextureId createTexture(const TextureDesc& desc, const void* pixels) = 0;
  // Replaces a part of a texture; false (logged) for a bad id or rectangle.
  virtual bool updateTexture(TextureId texture, int x, int y, int width, int height, const void* pixels) = 0;
  virtual void deleteTexture(TextureId texture) = 0;

  // Compiles and links with the attributes bound to kAttribPosition,
  // kAttribColor and kAttribTexCoord. 0 (logged) on failure.
  virtual ProgramId createProgram(const std::string& name, const std::string& vertexSource,
                                  const std::string& fragmentSource) = 0;
  virtual void deleteProgram(ProgramId program) = 0;

  // Uniforms of the draw's state are set by name; the device sets the
  // projection and the texture unit itself.
  virtual void draw(const DrawCommand& command) = 0;
  virtual void setScissor(const ScissorState& scissor) = 0;
  virtual void setStencil(const StencilState& stencil) = 0;
  // Bits of the stencil buffer: the stencil levels that can nest.
  virtual int stencilBits() const { return 8; }

  // RGBA rows bottom up, of the GL-pixel rectangle of the frame drawn last.
  virtual bool readPixels(const Rect& glPixels, std::vector<uint8_t>& rgba) = 0;

  // Every quad the renderer takes, in design points, with the node that drew
  // it (may be null), before the draw that carries it. For records and tools;
  // a drawing device ignores it.
  virtual void quadSubmitted(const Quad&, const Node*) {}

 private:
  friend class RenderDeviceLink;
  // Expires with the device; see RenderDeviceLink.
  std::shared_ptr<const char> m_lifetime = std::make_shared<const char>(0);
};

// A device pointer that goes null when the device is destroyed. Objects made
// on a device (textures, programs) and the renderer hold one, so an object
// that outlives its device forgets it instead of calling into freed memory
// (the scene graph and the caches are often torn down after the device).
class RenderDeviceLink {
 public:
  RenderDeviceLink() = default;
  explicit RenderDeviceLink(RenderDevice* device)
      : m_device(device), m_lifetime(device ? device->m_lifetime : nullptr) {}

  RenderDevice* get() const { return m_lifetime.expired() ? nullptr : m_device; }
  // The device this link was made with, alive or not; only for comparisons.
  const RenderDevice* address() const { return m_device; }

 private:
  RenderDevice* m_device = nullptr;
  std::weak_ptr<const char> m_lifetime;
};

}  // namespace engine
