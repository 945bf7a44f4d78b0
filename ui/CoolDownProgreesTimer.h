#pragma once

#include "engine/effects/ProgressActions.h"
#include "engine/effects/ProgressTimer.h"

// The progress timer of the HUD's cool-downs and star bars, with a bar
// geometry of its own. Every percentage change goes through its own
// setPercentage (the base's is hidden, not overridden).
//
// Bar, with a = percentage / 100, m the midpoint and r the bar change rate:
// horizontally (show direction 1) the offset is ((1 - r.x) + r.x * a, 0),
// otherwise (0, (1 - r.y) + r.y * a); min = m - offset, far = min(m + offset, 0)
// per axis (direction 1: far = (0, 0)). One strip of 4 vertices over
// (far.x, min.y), (far.x, far.y), (min.x, min.y), (min.x, far.y); reversed,
// those four between the fixed edges (0, 1), (0, 0) and (1, 1), (1, 0).
// With the HUD's midpoint (1, 1) the vertical bar of rate (0, 1) shows the
// lower 1 - a of the sprite, the horizontal one of rate (1, 0) the left 1 - a.
class CoolDownProgreesTimer : public engine::ProgressTimer {
 public:
  // Radial, percentage 0, midpoint (0.5, 0.5), rate (1, 1), show direction 0;
  // null (logged) for a null sprite.
  static CoolDownProgreesTimer* create(engine::Sprite* sprite);

  // Clamped to 0-100; the current value changes nothing.
  void setPercentage(float percentage);
  // 1: the bar runs horizontally; any other value: vertically. Set before
  // the first percentage.
  void setShowDirection(int direction) { m_showDirection = direction; }
  int getShowDirection() const { return m_showDirection; }

 protected:
  void updateProgress() override;
  // The engine's radial sweep, with its geometry written to the debug log.
  void updateRadial();
  void updateBar();

 private:
  int m_showDirection = 0;
};

// Drive a CoolDownProgreesTimer through its own setPercentage; any other
// progress timer as the engine's actions do.
class CoolDownProgressTo : public engine::ProgressTo {
 public:
  static CoolDownProgressTo* create(float duration, float percentage);
  void update(float t) override;
  engine::Action* copyWithZone() override;
};

class CoolDownProgressFromTo : public engine::ProgressFromTo {
 public:
  static CoolDownProgressFromTo* create(float duration, float from, float to);
  void update(float t) override;
  engine::Action* copyWithZone() override;
};
