/*
 * Builds the values a draw is made of: quads from rectangles and uniforms from numbers. The
 * uniform factories go through uniform(), which fills a fixed array of 16 floats; count() tells
 * how many of them matter, and operator== relies on it. That equality feeds DrawState's, which
 * decides whether quads can share a draw.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Slots past the given values keep the zeros of UniformValue's initializer. The list must not
// exceed 16 values, since the copy has no bound of its own.
UniformValue uniform(std::string name, UniformValue::Type type, std::initializer_list<float> values) {
  UniformValue u;
  u.name = std::move(name);
  u.type = type;
  std::copy(values.begin(), values.end(), u.values.begin());
  return u;
}

}  // namespace

// Flips v, because y grows upwards while texture rows run down: with the default uv the
// bottom-left corner gets (0, 1) and the top-right (1, 0). z stays 0.
Quad Quad::fromRect(const Rect& r, const Color4B& color, const Rect& uv) {
  auto corner = [&](float x, float y, float u, float v) {
    Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.color = color;
    vertex.u = u;
    vertex.v = v;
    return vertex;
  };
  Quad q;
  q.corners[kBottomLeft] = corner(r.getMinX(), r.getMinY(), uv.getMinX(), uv.getMaxY());
  q.corners[kBottomRight] = corner(r.getMaxX(), r.getMinY(), uv.getMaxX(), uv.getMaxY());
  q.corners[kTopLeft] = corner(r.getMinX(), r.getMaxY(), uv.getMinX(), uv.getMinY());
  q.corners[kTopRight] = corner(r.getMaxX(), r.getMaxY(), uv.getMaxX(), uv.getMinY());
  return q;
}

const char* primitiveName(Primitive p) {
  switch (p) {
    case Primitive::Quads: return "quads";
    case Primitive::Triangles: return "triangles";
    case Primitive::TriangleStrip: return "triangle strip";
    case Primitive::TriangleFan: return "triangle fan";
    case Primitive::Lines: return "lines";
    case Primitive::LineStrip: return "line strip";
    case Primitive::LineLoop: return "line loop";
    case Primitive::Points: return "points";
  }
  return "?";
}

const char* blendModeName(BlendMode b) { return b == BlendMode::Additive ? "additive" : "normal"; }

UniformValue UniformValue::ofInt(std::string name, int v) {
  // A float holds integers exactly up to 16777216, far more than a sampler's unit number needs.
  return uniform(std::move(name), Type::Int, {static_cast<float>(v)});
}
UniformValue UniformValue::ofFloat(std::string name, float v) {
  return uniform(std::move(name), Type::Float, {v});
}
UniformValue UniformValue::ofVec2(std::string name, float x, float y) {
  return uniform(std::move(name), Type::Vec2, {x, y});
}
UniformValue UniformValue::ofVec3(std::string name, float x, float y, float z) {
  return uniform(std::move(name), Type::Vec3, {x, y, z});
}
UniformValue UniformValue::ofVec4(std::string name, float x, float y, float z, float w) {
  return uniform(std::move(name), Type::Vec4, {x, y, z, w});
}
UniformValue UniformValue::ofMat4(std::string name, const float (&m)[16]) {
  UniformValue u = uniform(std::move(name), Type::Mat4, {});
  // Keeps the element order of m, with no transposing.
  std::copy(std::begin(m), std::end(m), u.values.begin());
  return u;
}

size_t UniformValue::count() const {
  switch (type) {
    case Type::Int:
    case Type::Float: return 1;
    case Type::Vec2: return 2;
    case Type::Vec3: return 3;
    case Type::Vec4: return 4;
    case Type::Mat4: return 16;
  }
  return 0;
}

// Types are compared first, so count() is the same for both sides. Floats must match exactly;
// unused slots are ignored.
bool UniformValue::operator==(const UniformValue& o) const {
  return type == o.type && name == o.name &&
         std::equal(values.begin(), values.begin() + count(), o.values.begin());
}

}  // namespace engine
