#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace enginetest {

// The smallest drawing node: one quad over its content rectangle in its
// displayed colour and opacity, with a draw state a test may change.
class QuadNode : public engine::Node {
 public:
  static QuadNode* create(const char* name, const engine::Size& size = engine::Size(10, 10));
  bool init(const char* name, const engine::Size& size);
  void draw() override;
  engine::DrawState& drawState() { return m_state; }

 private:
  engine::DrawState m_state;
};

}  // namespace enginetest
