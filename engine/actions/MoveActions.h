#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// The stackable move step shared by the moves and the curves: `start` first
// follows whatever else moved the target since `previous` (a drag, another
// move), then the target goes to start + offset, which becomes `previous`.
void stepStackedMove(Node* target, Point& start, Point& previous, const Point& offset);

// Moves by `delta` over the duration. Stackable: two moves, or a move and a
// drag, add up.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Point& delta);
  bool init(float duration, const Point& delta);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;
  MoveBy* reverse() const;

 protected:
  Point m_startPosition;
  Point m_positionDelta;
  Point m_previousPosition;
};

// Moves to `position` (parent space): the delta is taken at the start, then it
// runs as a stackable MoveBy.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Point& position);
  bool init(float duration, const Point& position);

  void startWithTarget(Node* target) override;
  Action* copyWithZone() override;
  // The delta is only known at the start.
  MoveTo* reverse() const = delete;

 protected:
  Point m_endPosition;
};

}  // namespace engine
