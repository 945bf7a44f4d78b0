/*
 * Builds, combines and inverts 2D affine maps, and maps rectangles to their bounding boxes.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
  float r = degreesToRadians(degrees);
  float s = std::sin(r), co = std::cos(r);
  // With y up, 90 degrees gives s = 1 and co = 0, so (1, 0) maps to (0, -1), a clockwise turn.
  return {co, -s, s, co, 0, 0};
}

AffineTransform AffineTransform::skewing(float skewXDegrees, float skewYDegrees) {
  return {1, std::tan(degreesToRadians(skewYDegrees)), std::tan(degreesToRadians(skewXDegrees)), 1, 0, 0};
}

// Order matters: translation(1, 0) then scaling(2, 2) gives tx = 2, while the reverse gives tx =
// 1.
AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2) {
  return {t2.a * t1.a + t2.c * t1.b,           t2.b * t1.a + t2.d * t1.b,
          t2.a * t1.c + t2.c * t1.d,           t2.b * t1.c + t2.d * t1.d,
          t2.a * t1.tx + t2.c * t1.ty + t2.tx, t2.b * t1.tx + t2.d * t1.ty + t2.ty};
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  // The finite check also catches a determinant that overflowed or is NaN.
  if (det == 0 || !std::isfinite(det)) {
    ENGINE_LOG_WARNING("AffineTransform::invert: singular transform, using the identity");
    return identity();
  }
  float k = 1.0f / det;
  return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

Rect AffineTransform::apply(const Rect& r) const {
  Point p[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
  // Starting from a mapped corner, not zero, keeps the origin out of boxes that lie away from it.
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Point& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
