#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node marks the screen (inverted:
// only where it does not). The stencil is drawn into the stencil buffer only,
// in this node's space; with an alpha threshold below 1 its sprites use the
// alpha-test program, so fragments of alpha at or below the threshold leave
// no mark. Clipping nodes nest, one stencil bit a level (up to 8). Without a
// stencil bit for the level the children draw unclipped (one log line).
//
// The stencil enters and exits the scene with the clipping node, so its own
// actions and timers run.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return m_stencil; }
  // 1 (the default): every fragment of the stencil marks.
  void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
  float getAlphaThreshold() const { return m_alphaThreshold; }
  void setInverted(bool inverted) { m_inverted = inverted; }
  bool isInverted() const { return m_inverted; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit() override;

 private:
  void applyAlphaTest(Node* node);

  Node* m_stencil = nullptr;
  float m_alphaThreshold = 1;
  bool m_inverted = false;
  bool m_noStencilReported = false;
};

}  // namespace engine
