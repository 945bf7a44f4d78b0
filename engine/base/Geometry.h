/*
 * Small float value types for 2D geometry, with angle conversion beside them. A Rect stores its
 * origin and size; its maximum edges and centres are computed on each call, so the edge tests and
 * combining methods follow a change of either field at once. Sizes are not checked or normalised:
 * the tests expect a width and height of zero or more.
 */
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// 180 degrees gives kPi; the multiplication comes first, then the division.
inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

struct Point {
  float x = 0;
  float y = 0;
  constexpr Point() = default;
  constexpr Point(float px, float py) : x(px), y(py) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator-() const { return {-x, -y}; }
  Point operator*(float k) const { return {x * k, y * k}; }
  // No check for zero: dividing by 0 gives infinities or NaN, so k must be non-zero for a usable
  // point.
  Point operator/(float k) const { return {x / k, y / k}; }
  Point& operator+=(const Point& o) { return *this = *this + o; }
  Point& operator-=(const Point& o) { return *this = *this - o; }
  // Exact, with no tolerance, so points computed in different ways may compare unequal.
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Point& o) const { return (*this - o).length(); }
  float dot(const Point& o) const { return x * o.x + y * o.y; }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  Size operator*(float k) const { return {width * k, height * k}; }
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
  Point origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height / 2; }
  float getMaxY() const { return origin.y + size.height; }

  // Edges count as inside.
  bool containsPoint(const Point& p) const {
    // A negative width or height makes the maximum smaller than the minimum, and then no point is
    // inside.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rectangles that only touch along an edge intersect.
  bool intersectsRect(const Rect& r) const {
    // Looks for a gap on either axis and negates the answer: x ranges 0..10 and 10..20 leave none,
    // as 10 < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // The common part; an empty rectangle at the origin when there is none.
  Rect intersection(const Rect& r) const;
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const;
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
