#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// A cubic curve from the start position: the control points and the end are
// offsets from the start, the offset at t being
// 3(1 - t)^2 t c1 + 3(1 - t) t^2 c2 + t^3 end. Stackable like MoveBy.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const Point& c1, const Point& c2, const Point& end);
  bool init(float duration, const Point& c1, const Point& c2, const Point& end);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;

 protected:
  Point m_control1, m_control2, m_end;  // offsets from the start
  Point m_startPosition;
  Point m_previousPosition;
};

// The same curve with the points in the parent's space, turned into offsets
// at the start.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const Point& c1, const Point& c2, const Point& end);
  bool init(float duration, const Point& c1, const Point& c2, const Point& end);

  void startWithTarget(Node* target) override;
  Action* copyWithZone() override;

 protected:
  Point m_toControl1, m_toControl2, m_toEnd;
};

}  // namespace engine
