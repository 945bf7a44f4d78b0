#pragma once

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// A quad as the renderer took it, with the node that drew it.
struct RecordedQuad {
  std::string className;  // the node's class, without namespaces ("" for no node)
  int tag = 0;
  std::string debugName;
  Quad quad;    // design points
  Rect bounds;  // the quad's extent in design points
  ScissorState scissor;
  StencilState stencil;
  size_t drawIndex = 0;  // the device draw that carried it

  // The debug name if the node has one, else the class name.
  const std::string& name() const { return debugName.empty() ? className : debugName; }
  // The clip in design points, if any.
  std::optional<Rect> clip() const {
    return scissor.enabled ? std::optional<Rect>(scissor.designPoints) : std::nullopt;
  }
};

struct RecordedDraw {
  Primitive primitive = Primitive::Quads;
  size_t vertexCount = 0;
  std::vector<Point> positions;  // design points
  std::vector<Color4B> colors;
  std::string texture;  // the texture's name, "" for none
  std::string program;  // "default" for program 0
  std::vector<UniformValue> uniforms;
  BlendMode blend = BlendMode::Normal;
  ScissorState scissor;
  StencilState stencil;
};

struct RecordedFrame {
  unsigned index = 0;  // 1 for the device's first frame
  Rect viewport;
  Color4F clearColor;
  std::vector<RecordedQuad> quads;
  std::vector<RecordedDraw> draws;

  // The names of the quads in drawing order (see RecordedQuad::name).
  std::vector<std::string> drawnNames() const;
  // The first quad of that debug name or class name; null if none.
  const RecordedQuad* findQuad(const std::string& name) const;
  bool wasDrawn(const std::string& name) const { return findQuad(name) != nullptr; }
};

// The device of logic tests and benchmarks: no GL, a record of each frame.
class NullRenderDevice : public RenderDevice {
 public:
  void beginFrame(const FrameSetup& setup) override;
  void endFrame() override;
  TextureId createTexture(const TextureDesc& desc, const void* pixels) override;
  bool updateTexture(TextureId texture, int x, int y, int width, int height, const void* pixels) override;
  void deleteTexture(TextureId texture) override;
  ProgramId createProgram(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource) override;
  void deleteProgram(ProgramId program) override;
  void draw(const DrawCommand& command) override;
  void setScissor(const ScissorState& scissor) override { m_scissor = scissor; }
  void setStencil(const StencilState& stencil) override { m_stencil = stencil; }
  // Always fails: there are no pixels.
  bool readPixels(const Rect& glPixels, std::vector<uint8_t>& rgba) override;
  void quadSubmitted(const Quad& quad, const Node* node) override;

  // The last frame ended (empty before the first).
  const RecordedFrame& lastFrame() const { return m_last; }
  // The frame in progress.
  const RecordedFrame& currentFrame() const { return m_current; }
  unsigned getFrameCount() const { return m_frames; }
  size_t getTextureCount() const { return m_textures.size(); }
  size_t getProgramCount() const { return m_programs.size(); }
  // "" for an unknown id.
  std::string textureName(TextureId texture) const;
  std::string programName(ProgramId program) const;

 private:
  const std::string& classNameOf(const Node& node);

  RecordedFrame m_current, m_last;
  bool m_inFrame = false;
  unsigned m_frames = 0;
  ScissorState m_scissor;
  StencilState m_stencil;
  std::map<TextureId, TextureDesc> m_textures;
  std::map<ProgramId, std::string> m_programs;
  unsigned m_nextId = 1;
  std::unordered_map<std::type_index, std::string> m_classNames;
};

}  // namespace engine
