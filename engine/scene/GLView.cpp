/*
 * Fits the design resolution into the frame at one uniform scale, centred, and converts points and
 * rectangles between the two. Each accepted size change calls recompute, whose m_scale and
 * m_viewport the conversions use.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool acceptSize(const char* what, float w, float h) {
  if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0) return true;
  ENGINE_LOG_ERROR("GLView: bad %s size %fx%f ignored", what, static_cast<double>(w), static_cast<double>(h));
  return false;
}

}  // namespace

void GLView::setFrameSize(float w, float h) {
  if (!acceptSize("frame", w, h)) return;
  m_frameSize = Size(w, h);
  // The frame size stands in until a design size is set, so recompute never divides by zero.
  if (m_designSize.width <= 0) m_designSize = m_frameSize;
  recompute();
}

void GLView::setDesignResolutionSize(float w, float h) {
  if (!acceptSize("design", w, h)) return;
  m_designSize = Size(w, h);
  if (m_frameSize.width <= 0) m_frameSize = m_designSize;
  recompute();
}

void GLView::recompute() {
  // The smaller ratio fits both sides: a 1920 x 1080 frame and a 960 x 640 design give min(2,
  // 1.6875), so the viewport is 1620 x 1080 at (150, 0).
  m_scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
  float w = m_designSize.width * m_scale;
  float h = m_designSize.height * m_scale;
  m_viewport = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Point GLView::pixelToDesign(const Point& p) const {
  // Frame pixels count y from the top, GL and design points from the bottom.
  float glY = m_frameSize.height - p.y;
  return Point((p.x - m_viewport.origin.x) / m_scale, (glY - m_viewport.origin.y) / m_scale);
}

Point GLView::designToPixel(const Point& p) const {
  float glY = p.y * m_scale + m_viewport.origin.y;
  return Point(p.x * m_scale + m_viewport.origin.x, m_frameSize.height - glY);
}

Rect GLView::designRectToGLPixels(const Rect& r) const {
  return Rect(r.origin.x * m_scale + m_viewport.origin.x, r.origin.y * m_scale + m_viewport.origin.y,
              r.size.width * m_scale, r.size.height * m_scale);
}

}  // namespace engine
