/*
 * Keeps a list of coloured, textured quads and draws them with a single texture. The texture has
 * to be set before quads are added, because each quad's texture coordinates are computed from the
 * size of the texture held at that moment. Later changes of displayed colour or opacity rewrite
 * the corner colours in place, so no layout has to be redone.
 */
#include "engine/label/GlyphQuadNode.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

namespace engine {

GlyphQuadNode::GlyphQuadNode() { setAnchorPoint(Point(0.5f, 0.5f)); }

GlyphQuadNode::~GlyphQuadNode() {
  if (m_texture) m_texture->release();
}

void GlyphQuadNode::setGlyphTexture(Texture* texture) {
  // Retaining before releasing keeps the texture alive when the same one is set again.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
}

void GlyphQuadNode::addQuad(const Rect& inNode, const Rect& pixels) {
  float w = m_texture ? float(m_texture->getPixelsWide()) : 0;
  float h = m_texture ? float(m_texture->getPixelsHigh()) : 0;
  Rect uv;
  // Without a texture uv stays a default Rect and nothing is divided by zero. In a 256 x 128
  // texture, pixels (64, 32, 16, 16) become (0.25, 0.25, 0.0625, 0.125).
  if (w > 0 && h > 0)
    uv = Rect(pixels.getMinX() / w, pixels.getMinY() / h, pixels.size.width / w, pixels.size.height / h);
  m_quads.push_back(Quad::fromRect(inNode, Color4B(getDisplayedColor(), getDisplayedOpacity()), uv));
}

void GlyphQuadNode::updateColors() {
  Color4B color(getDisplayedColor(), getDisplayedOpacity());
  for (Quad& q : m_quads) {
    for (Vertex& v : q.corners) v.color = color;
  }
}

void GlyphQuadNode::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  updateColors();
}

void GlyphQuadNode::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateColors();
}

void GlyphQuadNode::draw() {
  if (m_quads.empty() || m_texture == nullptr) return;
  DrawState state;
  state.texture = m_texture->getName();
  state.blend = m_blend;
  if (GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor)) {
    state.program = program->getProgram();
    state.uniforms = program->getUniformValues();
  }
  Renderer& r = renderer();
  for (const Quad& q : m_quads) r.drawQuad(q, state, this);
}

}  // namespace engine
