#pragma once

#include "engine/scene/Layer.h"

// A layer whose drawing, its children's included, is cut to a rectangle of its
// own space. Clip layers nest: an inner one draws within the intersection of
// both rectangles, and the outer one holds again for what its layer draws after.
class ClipLayer : public engine::Layer {
 public:
  // Enabled; null when the layer's initialisation fails.
  static ClipLayer* create(const engine::Point& point, const engine::Size& size);

  // point: the rectangle's lower-left corner in the layer's space.
  void setSizeAndPoint(const engine::Point& point, const engine::Size& size);
  void setSize(const engine::Size& size) { m_clipSize = size; }
  // Off: the children are drawn unclipped.
  void setEnable(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  void visit() override;

 private:
  engine::Size m_clipSize;
  engine::Point m_clipPoint;
  bool m_enabled = true;
};
