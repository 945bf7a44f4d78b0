#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// 2D affine map, y up:  x' = a·x + c·y + tx,  y' = b·x + d·y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    return {a, b, c, d, tx, ty};
  }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  // Clockwise positive, as everywhere in the engine.
  static AffineTransform rotation(float degrees);
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Skew angles in degrees: x shifts by tan(skewX)·y, y by tan(skewY)·x.
  static AffineTransform skewing(float skewXDegrees, float skewYDegrees);

  // The map that applies `first`, then `then`.
  static AffineTransform concat(const AffineTransform& first, const AffineTransform& then);

  // Builders that apply the step before this transform (local-space composition,
  // as a node's transform is built): translate(...).apply(p) = this(p + (x, y)).
  AffineTransform translate(float x, float y) const { return concat(translation(x, y), *this); }
  AffineTransform rotate(float degrees) const { return concat(rotation(degrees), *this); }
  AffineTransform scale(float sx, float sy) const { return concat(scaling(sx, sy), *this); }
  AffineTransform skew(float sxDeg, float syDeg) const { return concat(skewing(sxDeg, syDeg), *this); }

  // A singular transform has no inverse: the answer is the identity.
  AffineTransform invert() const;
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

  Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Sizes are vectors: the translation does not apply.
  Size apply(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
  // The axis-aligned box around the four mapped corners.
  Rect apply(const Rect& r) const;

  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
};

}  // namespace engine
