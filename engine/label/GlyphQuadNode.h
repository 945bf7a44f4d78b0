#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// The common part of the bitmap-font and atlas labels: quads of one texture
// in the node's space, drawn with "ShaderPositionTextureColor"; the node's
// displayed colour and opacity go on every quad. Anchor (0.5, 0.5).
class GlyphQuadNode : public Node {
 public:
  GlyphQuadNode();
  ~GlyphQuadNode() override;

  Texture* getTexture() const { return m_texture; }
  const std::vector<Quad>& getQuads() const { return m_quads; }
  void setBlendFunc(BlendMode blend) { m_blend = blend; }
  BlendMode getBlendFunc() const { return m_blend; }

  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void draw() override;

 protected:
  // Retained; the quads stay.
  void setGlyphTexture(Texture* texture);
  void clearQuads() { m_quads.clear(); }
  // A rectangle of the texture (pixels, y downward) at a rectangle of the node (y up).
  void addQuad(const Rect& inNode, const Rect& inTexturePixels);

 private:
  void updateColors();

  Texture* m_texture = nullptr;
  std::vector<Quad> m_quads;
  BlendMode m_blend = BlendMode::Normal;
};

}  // namespace engine
