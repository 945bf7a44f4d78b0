#include "ui/ClipLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

ClipLayer* ClipLayer::create(const engine::Point& point, const engine::Size& size) {
  ClipLayer* layer = engine::createRef<ClipLayer>();
  if (layer) layer->setSizeAndPoint(point, size);
  return layer;
}

void ClipLayer::setSizeAndPoint(const engine::Point& point, const engine::Size& size) {
  m_clipPoint = point;
  m_clipSize = size;
}

void ClipLayer::visit() {
  if (!isVisible()) return;
  if (!m_enabled) {
    Layer::visit();
    return;
  }
  // The rectangle spanned by the images of two opposite corners, in design points.
  const engine::AffineTransform toWorld = nodeToWorldTransform();
  engine::Point a = toWorld.apply(m_clipPoint);
  engine::Point b =
      toWorld.apply(engine::Point(m_clipPoint.x + m_clipSize.width, m_clipPoint.y + m_clipSize.height));
  engine::Rect clip(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  // The renderer's stack intersects it with an enclosing clip and restores that one after.
  renderer().pushScissorInPoints(clip);
  Layer::visit();
  renderer().popScissor();
}
