/*
 * Draws a single quad from the node's own origin to its content size, passing m_state as it stands
 * at that draw, so changes made through drawState() show from then on.
 */
#include "tests/support/QuadNode.h"

#include "engine/render/Renderer.h"

namespace enginetest {

QuadNode* QuadNode::create(const char* name, const engine::Size& size) {
  return engine::createRef<QuadNode>(name, size);
}

bool QuadNode::init(const char* name, const engine::Size& size) {
  setDebugName(name);
  setContentSize(size);
  return true;
}

void QuadNode::draw() {
  engine::Color4B color(getDisplayedColor(), getDisplayedOpacity());
  renderer().drawQuad(engine::Quad::fromRect(engine::Rect(engine::Point(), getContentSize()), color), m_state,
                      this);
}

}  // namespace enginetest
