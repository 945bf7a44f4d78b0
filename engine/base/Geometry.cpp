/*
 * Combines two rectangles by comparing their edges, then turns the resulting edges back into
 * origin and size.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& r) const {
  float x0 = std::max(getMinX(), r.getMinX());
  float y0 = std::max(getMinY(), r.getMinY());
  float x1 = std::min(getMaxX(), r.getMaxX());
  float y1 = std::min(getMaxY(), r.getMaxY());
  // Strict, as in intersectsRect: x ranges 0..10 and 10..20 share an edge and give a zero-width
  // rectangle at x = 10.
  if (x1 < x0 || y1 < y0) return Rect();
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWithRect(const Rect& r) const {
  float x0 = std::min(getMinX(), r.getMinX());
  float y0 = std::min(getMinY(), r.getMinY());
  float x1 = std::max(getMaxX(), r.getMaxX());
  float y1 = std::max(getMaxY(), r.getMaxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
