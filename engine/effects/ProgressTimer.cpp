/*
 * Shows part of a sprite as a pie sector or a bar by building its own vertices from the sprite's
 * quad. The setters that affect the shape store their value and rebuild the vertex list, and
 * drawing only submits that list. Shapes are worked out in a unit square, (0, 0) at the bottom
 * left and (1, 1) at the top right, and mapped to positions and texture coordinates at the end.
 * The vertices are a snapshot, so a change made directly on the sprite shows only after the next
 * rebuild. The timer holds references to its sprite and program.
 */
#include "engine/effects/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Corners met at the sector's very edge count as the exit point, not as passed.
constexpr float kAngleEpsilon = 1e-5f;

Point clampToUnit(const Point& p) {
  return Point(std::min(1.0f, std::max(0.0f, p.x)), std::min(1.0f, std::max(0.0f, p.y)));
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = createRef<ProgressTimer>();
  if (timer && !timer->initWithSprite(sprite)) return nullptr;  // the pool frees it
  return timer;
}

ProgressTimer::ProgressTimer() { setAnchorPoint(Point(0.5f, 0.5f)); }

ProgressTimer::~ProgressTimer() {
  if (m_sprite) m_sprite->release();
  if (m_program) m_program->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (sprite == nullptr) {
    ENGINE_LOG_ERROR("ProgressTimer: no sprite");
    return false;
  }
  // Retained for the timer's lifetime and released in the destructor. Drawing copes with a null
  // program by leaving the draw state's own defaults.
  m_program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
  if (m_program) m_program->retain();
  setSprite(sprite);
  return true;
}

void ProgressTimer::setPercentage(float percentage) {
  if (percentage == m_percentage) return;
  // Clamped before it is stored, so the shape code can rely on 0 to 100.
  m_percentage = std::min(100.0f, std::max(0.0f, percentage));
  updateProgress();
}

void ProgressTimer::setType(Type type) {
  if (type == m_type) return;
  m_type = type;
  // Cleared first because the rebuild returns early without a sprite. draw() picks the primitive
  // by type, so vertices of the old type must not remain.
  m_vertexData.clear();
  updateProgress();
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
  m_midpoint = clampToUnit(midpoint);
  updateProgress();
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
  m_barChangeRate = clampToUnit(rate);
  updateProgress();
}

void ProgressTimer::setReverseProgress(bool reverse) {
  if (reverse == m_reverse) return;
  m_reverse = reverse;
  m_vertexData.clear();
  updateProgress();
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == m_sprite) return;
  // The new sprite is retained before the old one is released, in case the old one holds the last
  // other reference to it. A null sprite is allowed and leaves nothing to draw.
  if (sprite) sprite->retain();
  if (m_sprite) m_sprite->release();
  m_sprite = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
  m_vertexData.clear();
  updateProgress();
}

// Interpolates between two opposite corners of the sprite's quad, so u depends only on alpha.x and
// v only on alpha.y.
Point ProgressTimer::textureCoordFromAlphaPoint(const Point& alpha) const {
  if (m_sprite == nullptr) return Point();
  const Quad& q = m_sprite->getQuad();
  const Vertex& lo = q.corners[Quad::kBottomLeft];
  const Vertex& hi = q.corners[Quad::kTopRight];
  return Point(lerp(lo.u, hi.u, alpha.x), lerp(lo.v, hi.v, alpha.y));
}

Point ProgressTimer::vertexFromAlphaPoint(const Point& alpha) const {
  if (m_sprite == nullptr) return Point();
  const Quad& q = m_sprite->getQuad();
  const Vertex& lo = q.corners[Quad::kBottomLeft];
  const Vertex& hi = q.corners[Quad::kTopRight];
  return Point(lerp(lo.x, hi.x, alpha.x), lerp(lo.y, hi.y, alpha.y));
}

Vertex ProgressTimer::vertexAt(const Point& alpha) const {
  Vertex v;
  Point p = vertexFromAlphaPoint(alpha);
  Point uv = textureCoordFromAlphaPoint(alpha);
  v.x = p.x;
  v.y = p.y;
  v.u = uv.x;
  v.v = uv.y;
  return v;
}

// Multiplies the sprite's colour by the timer's displayed colour, with 255 as full: 200 and 128
// give 100. New vertices carry no tint, so both shape builders end with this call.
void ProgressTimer::updateColor() {
  if (m_sprite == nullptr) return;
  Color3B c = m_sprite->getColor(), own = getDisplayedColor();
  Color4B color(uint8_t(c.r * own.r / 255), uint8_t(c.g * own.g / 255), uint8_t(c.b * own.b / 255),
                uint8_t(m_sprite->getOpacity() * getDisplayedOpacity() / 255));
  for (Vertex& v : m_vertexData) v.color = color;
}

void ProgressTimer::updateDisplayedColor(const Color3B& parentColor) {
  // The base class must run first, since updateColor() reads the displayed colour it sets.
  Node::updateDisplayedColor(parentColor);
  updateColor();
}

void ProgressTimer::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateColor();
}

void ProgressTimer::updateProgress() {
  switch (m_type) {
    case Type::Radial: updateRadial(); break;
    case Type::Bar: updateBar(); break;
  }
}

void ProgressTimer::updateBar() {
  if (m_sprite == nullptr) return;
  float alpha = m_percentage / 100;
  // The visible share on each axis. A change rate of 0 keeps that axis full, and 1 makes it follow
  // the percentage.
  float ex = (1 - m_barChangeRate.x) + m_barChangeRate.x * alpha;
  float ey = (1 - m_barChangeRate.y) + m_barChangeRate.y * alpha;
  // Places the bar so that it grows out of the midpoint. At 25 percent with rate (1, 0) and
  // midpoint x 0.5, ex is 0.25 and the bar spans 0.375 to 0.625; with midpoint x 0 it spans 0 to
  // 0.25.
  Point lo(m_midpoint.x * (1 - ex), m_midpoint.y * (1 - ey));
  Point hi(lo.x + ex, lo.y + ey);
  if (!m_reverse) {
    m_vertexData = {vertexAt(Point(lo.x, hi.y)), vertexAt(Point(lo.x, lo.y)), vertexAt(Point(hi.x, hi.y)),
                    vertexAt(Point(hi.x, lo.y))};
  } else {
    // Reversed, the two pieces on either side of the bar are built, four vertices each: in the
    // same example 0 to 0.375 and 0.625 to 1.
    m_vertexData = {vertexAt(Point(0, hi.y)),    vertexAt(Point(0, lo.y)),    vertexAt(Point(lo.x, hi.y)),
                    vertexAt(Point(lo.x, lo.y)), vertexAt(Point(hi.x, hi.y)), vertexAt(Point(hi.x, lo.y)),
                    vertexAt(Point(1, hi.y)),    vertexAt(Point(1, lo.y))};
  }
  updateColor();
}

// Builds a triangle fan: the midpoint, the point straight above it on the top edge, the corners
// the sector has passed, then the point where its edge leaves the square. At 25 percent from the
// centre that is (0.5, 0.5), (0.5, 1), (1, 1) and (1, 0.5).
void ProgressTimer::updateRadial() {
  if (m_sprite == nullptr) return;
  float alpha = m_percentage / 100;
  if (alpha <= 0) {
    m_vertexData.clear();
    return;
  }
  const Point& m = m_midpoint;
  float sweep = kTwoPi * std::min(alpha, 1.0f);
  float turn = m_reverse ? -1.0f : 1.0f;  // clockwise: angles decrease
  // How far a point lies round from straight up, in the direction of turn.
  auto turned = [&](const Point& p) {
    float a = (kTwoPi / 4 - std::atan2(p.y - m.y, p.x - m.x)) * turn;
    // fmod keeps the sign, so negative angles are moved up by a full turn. Clockwise from the
    // centre, corner (0, 1) comes out as -45 degrees and becomes 315.
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
  };
  std::vector<Point> fan = {m, Point(m.x, 1)};
  // Both lists follow the direction of turn from straight up; the fan needs its points in that
  // order or its triangles would overlap.
  const Point clockwise[] = {Point(1, 1), Point(1, 0), Point(0, 0), Point(0, 1)};
  const Point counter[] = {Point(0, 1), Point(0, 0), Point(1, 0), Point(1, 1)};
  for (const Point& corner : m_reverse ? counter : clockwise) {
    // A corner that is the midpoint itself has no direction from it.
    if (corner == m) continue;
    // At 12.5 percent from the centre the sweep ends exactly on the first corner; it is left out
    // here and added once as the exit point.
    if (turned(corner) < sweep - kAngleEpsilon) fan.push_back(corner);
  }
  if (alpha >= 1) {
    // A full turn ends where it began, so the fan closes on its first edge point without relying
    // on the rounded sine of a whole turn.
    fan.push_back(Point(m.x, 1));
  } else {
    // Where the sector's edge leaves the square.
    Point dir(std::sin(sweep) * turn, std::cos(sweep));
    float t = 2;  // longer than any ray inside the unit square
    // The nearest side in the ray's direction limits its length. Testing the signs also avoids
    // dividing by zero for rays along an axis.
    if (dir.x > 0) t = std::min(t, (1 - m.x) / dir.x);
    if (dir.x < 0) t = std::min(t, -m.x / dir.x);
    if (dir.y > 0) t = std::min(t, (1 - m.y) / dir.y);
    if (dir.y < 0) t = std::min(t, -m.y / dir.y);
    fan.push_back(clampToUnit(Point(m.x + dir.x * t, m.y + dir.y * t)));
  }
  m_vertexData.clear();
  for (const Point& p : fan) m_vertexData.push_back(vertexAt(p));
  updateColor();
}

void ProgressTimer::draw() {
  if (m_vertexData.empty() || m_sprite == nullptr) return;
  DrawState state;
  Texture* texture = m_sprite->getTexture();
  state.texture = texture ? texture->getName() : 0;
  state.blend = m_sprite->getBlendFunc();
  if (m_program) {
    state.program = m_program->getProgram();
    state.uniforms = m_program->getUniformValues();
  }
  Renderer& r = renderer();
  if (m_type == Type::Radial) {
    r.drawCustom(Primitive::TriangleFan, m_vertexData.data(), m_vertexData.size(), state);
    return;
  }
  // One strip for each four vertices: a reversed bar has eight, and a single strip would fill the
  // gap between its two pieces.
  for (size_t first = 0; first + 4 <= m_vertexData.size(); first += 4) {
    r.drawCustom(Primitive::TriangleStrip, m_vertexData.data() + first, 4, state);
  }
}

}  // namespace engine
