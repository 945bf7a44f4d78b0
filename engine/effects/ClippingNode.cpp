/*
 * Clips children to the shape of another node by means of the stencil buffer. A visit draws the
 * stencil node into a new stencil level, switches to testing against it, draws the children and
 * closes the level, so nested clipping nodes each use one more level. The stencil is retained but
 * is not a child, so enter, exit and cleanup are passed on to it by hand.
 */
#include "engine/effects/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"
#include "engine/sprite/Sprite.h"

namespace engine {
ClippingNode* ClippingNode::create() { return createRef<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = createRef<ClippingNode>();
  if (node) node->setStencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() { setStencil(nullptr); }

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == m_stencil) return;
  // The new stencil is retained before the old one is released, in case the old one holds the last
  // reference to it.
  if (stencil) stencil->retain();
  if (m_stencil) {
    if (isRunning()) m_stencil->onExit();
    m_stencil->release();
  }
  m_stencil = stencil;
  if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
  if (m_stencil) m_stencil->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (m_stencil) m_stencil->cleanup();
  Node::cleanup();
}

void ClippingNode::applyAlphaTest(Node* node) {
  GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColorAlphaTest);
  if (program == nullptr) return;
  // The value rides with each quad drawn, so clipping nodes of other thresholds can share the program.
  program->setUniformLocationWith1f(program->getUniformLocationForName(kUniformAlphaTestValueName),
                                    m_alphaThreshold);
  // Goes through the whole subtree, since the stencil may be a plain node with sprites below it.
  if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setShaderProgram(program);
  for (Node* child : node->getChildren()) applyAlphaTest(child);
}

void ClippingNode::visit() {
  if (!isVisible()) return;
  Renderer& r = renderer();
  RenderDevice* device = r.getDevice();
  // Levels count from 1: inside two open clipping nodes this one needs level 3.
  int level = r.getStencilLevel() + 1;
  if (m_stencil == nullptr || device == nullptr) {
    // Node::visit applies the transform itself, so these early exits come before the push below.
    Node::visit();
    return;
  }
  if (level > device->stencilBits() || level > Renderer::kMaxStencilLevels) {
    if (!m_noStencilReported) {
      ENGINE_LOG_ERROR("ClippingNode: no stencil bit for level %d (%d bits); drawing unclipped", level,
                       device->stencilBits());
    }
    m_noStencilReported = true;
    Node::visit();
    return;
  }
  MatrixStack& stack = matrixStack();
  stack.push();
  transform();
  r.beginStencilLevel();
  // Done on each visit, so sprites added to the stencil since the last one are covered too.
  if (m_alphaThreshold < 1) applyAlphaTest(m_stencil);
  // Visited after transform(), so the stencil moves with this node.
  m_stencil->visit();
  r.testStencilLevel(m_inverted);
  sortAllChildren();
  const std::vector<Node*>& children = getChildren();
  size_t i = 0;
  // Children with negative z go before the node's own drawing and the rest after it; `i` carries
  // on between the loops.
  for (; i < children.size() && children[i]->getZOrder() < 0; ++i) children[i]->visit();
  draw();
  for (; i < children.size(); ++i) children[i]->visit();
  r.endStencilLevel();
  stack.pop();
}

}  // namespace engine
