/*
 * Records where a finger started, was last and is now, in one counted object that lasts through
 * its whole sequence.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger's sequence, in design points (origin bottom-left, y up).
class Touch : public Ref {
 public:
  Touch(int id, const Point& location)
      : m_id(id), m_location(location), m_previous(location), m_start(location) {}
  int getID() const { return m_id; }
  Point getLocation() const { return m_location; }
  Point getPreviousLocation() const { return m_previous; }
  Point getStartLocation() const { return m_start; }
  void moveTo(const Point& location) {
    // Saved before the overwrite: a move from (10, 10) to (14, 10) leaves previous at (10, 10).
    m_previous = m_location;
    m_location = location;
  }

 private:
  int m_id;
  Point m_location;
  Point m_previous;
  Point m_start;
};

}  // namespace engine
