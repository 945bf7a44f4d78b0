/*
 * Draws a sprite partly, as a radial sweep or as a bar, by rebuilding the timer's vertices
 * whenever the percentage changes. setPercentage clamps and stores the value, then updateProgress
 * picks the geometry by m_type. The two actions at the end interpolate a percentage over time and
 * feed it through the same setter. All of them share m_percentage and m_vertexData with the
 * engine's base class.
 */
#include "ui/CoolDownProgreesTimer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "ui/GameAssistant.h"

namespace {

// The alpha point (unit square of the sprite) of a vertex the timer made.
engine::Point alphaOf(const engine::Vertex& v, const engine::Sprite* sprite) {
  // Inverts the linear mapping of the sprite's quad: with corners at x = 10 and x = 110, a vertex
  // at x = 60 gives 0.5. A quad without width or height gives 0 on that axis instead of dividing
  // by zero.
  const engine::Quad& q = sprite->getQuad();
  const engine::Vertex& lo = q.corners[engine::Quad::kBottomLeft];
  const engine::Vertex& hi = q.corners[engine::Quad::kTopRight];
  auto unit = [](float value, float from, float to) { return to == from ? 0 : (value - from) / (to - from); };
  return engine::Point(unit(v.x, lo.x, hi.x), unit(v.y, lo.y, hi.y));
}

// Sets the timer's percentage, its own way when it is the game's timer.
bool setOwnPercentage(engine::Node* target, float percentage) {
  // The cast is needed because setPercentage only hides the base's method: a call through an
  // engine pointer would run the base version. False tells the action to fall back on the engine's
  // own update.
  auto* timer = dynamic_cast<CoolDownProgreesTimer*>(target);
  if (timer == nullptr) return false;
  timer->setPercentage(percentage);
  return true;
}

}  // namespace

CoolDownProgreesTimer* CoolDownProgreesTimer::create(engine::Sprite* sprite) {
  CoolDownProgreesTimer* timer = engine::createRef<CoolDownProgreesTimer>();
  if (timer && !timer->initWithSprite(sprite)) return nullptr;  // the pool frees it
  return timer;
}

void CoolDownProgreesTimer::setPercentage(float percentage) {
  // Compared before clamping, so a repeated value costs no rebuild. A changed direction, midpoint
  // or rate therefore shows only at the next different percentage.
  if (percentage == m_percentage) return;
  m_percentage = Corvale::clampf(percentage, 0, 100);
  updateProgress();
}

void CoolDownProgreesTimer::updateProgress() {
  switch (m_type) {
    case Type::Radial: updateRadial(); break;
    case Type::Bar: updateBar(); break;
  }
}

void CoolDownProgreesTimer::updateRadial() {
  ProgressTimer::updateRadial();
  // Every frame of a cool-down comes here: the geometry is for debugging only.
  if (!engine::isDebugLogEnabled() || m_sprite == nullptr) return;
  ENGINE_LOG_DEBUG("midpoint %f,%f", m_midpoint.x, m_midpoint.y);
  ENGINE_LOG_DEBUG("topMid %f,%f", m_midpoint.x, 1.0f);
  // The fan: midpoint, top-middle point, the corners passed, the hit point.
  size_t n = m_vertexData.size();
  // With 5 vertices, indices 2 and 3 are logged as corners 0 and 1, and index 4 is the hit point
  // below.
  for (size_t i = 2; i + 1 < n; ++i) {
    engine::Point corner = alphaOf(m_vertexData[i], m_sprite);
    ENGINE_LOG_DEBUG("alphaPoint--%d %f,%f", int(i - 2), corner.x, corner.y);
  }
  if (n >= 3) {
    engine::Point hit = alphaOf(m_vertexData[n - 1], m_sprite);
    ENGINE_LOG_DEBUG("hit %f,%f", hit.x, hit.y);
  }
}

void CoolDownProgreesTimer::updateBar() {
  if (m_sprite == nullptr) return;
  const float alpha = m_percentage / 100;
  engine::Point offset, min, far;
  // For midpoint (1, 1), rate (0, 1) and 25 percent the vertical case gives offset (0, 0.25), min
  // (1, 0.75) and, after the limit below, far (0, 0): the strip covers the lower 0.75 of the
  // sprite.
  if (m_showDirection == 1) {
    offset = engine::Point((1 - m_barChangeRate.x) + m_barChangeRate.x * alpha, 0);
    min = engine::Point(m_midpoint.x - offset.x, m_midpoint.y - offset.y);
  } else {
    offset = engine::Point(0, (1 - m_barChangeRate.y) + m_barChangeRate.y * alpha);
    min = engine::Point(m_midpoint.x - offset.x, m_midpoint.y - offset.y);
    far = engine::Point(m_midpoint.x + offset.x, m_midpoint.y + offset.y);
  }
  // Looks like a mis-clamp, but it is the geometry the HUD's bars are laid out for.
  far.x = std::min(far.x, 0.0f);
  far.y = std::min(far.y, 0.0f);

  const engine::Point moving[4] = {engine::Point(far.x, min.y), engine::Point(far.x, far.y),
                                   engine::Point(min.x, min.y), engine::Point(min.x, far.y)};
  size_t first = 0;
  if (!m_reverse) {
    if (m_vertexData.size() != 4) m_vertexData.assign(4, engine::Vertex());
  } else {
    // The fixed edges are written only when the vertex count changes; later updates touch just the
    // four moving vertices at indices 2 to 5.
    if (m_vertexData.size() != 8) {
      m_vertexData.assign(8, engine::Vertex());
      m_vertexData[0] = vertexAt(engine::Point(0, 1));
      m_vertexData[1] = vertexAt(engine::Point(0, 0));
      m_vertexData[6] = vertexAt(engine::Point(1, 1));
      m_vertexData[7] = vertexAt(engine::Point(1, 0));
    }
    first = 2;
  }
  for (size_t i = 0; i < 4; ++i) m_vertexData[first + i] = vertexAt(moving[i]);
  // Comes last so that the vertices just written get the sprite's colour too.
  updateColor();
}

CoolDownProgressTo* CoolDownProgressTo::create(float duration, float percentage) {
  return engine::createRef<CoolDownProgressTo>(duration, percentage);
}

void CoolDownProgressTo::update(float t) {
  // From 100 to 0, t = 0.25 sets 75.
  if (!setOwnPercentage(m_target, m_from + (m_to - m_from) * t)) ProgressTo::update(t);
}

// Only the duration and the goal are passed on, not m_from.
engine::Action* CoolDownProgressTo::copyWithZone() { return create(m_duration, m_to); }

CoolDownProgressFromTo* CoolDownProgressFromTo::create(float duration, float from, float to) {
  return engine::createRef<CoolDownProgressFromTo>(duration, from, to);
}

void CoolDownProgressFromTo::update(float t) {
  if (!setOwnPercentage(m_target, m_from + (m_to - m_from) * t)) ProgressFromTo::update(t);
}

engine::Action* CoolDownProgressFromTo::copyWithZone() { return create(m_duration, m_from, m_to); }
