#pragma once

#include "engine/base/AffineTransform.h"

namespace engine {

// 4x4 matrix, column-major (m[column * 4 + row]), as GL takes it; column vectors.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 fromAffine(const AffineTransform& t);
  // Maps [left, right] x [bottom, top] x [near, far] onto the unit cube.
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

  // this · o: o applies first.
  Mat4 operator*(const Mat4& o) const;
  Point transformPoint(const Point& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
  }
  float at(int row, int column) const { return m[column * 4 + row]; }
  bool operator==(const Mat4& o) const;
};

}  // namespace engine
