/*
 * Keeps a count per picture kind for a window of board cells around a moving cell, so contains can
 * answer without scanning the board. Moving right along a row adjusts the counts by the columns
 * that enter and leave; a new row or a long jump recounts the window. A picture covering several
 * cells counts once.
 */
#include "game/play/BoardNeighbourWindow.h"

#include <algorithm>

#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"

namespace Corvale {

namespace {

// Negative indexes share slot 0 with index 0, so the slot is a valid array position.
int kindSlot(const PicInfo* kind) { return std::max(0, kind->index); }

}  // namespace

BoardNeighbourWindow::BoardNeighbourWindow(const std::vector<PicObject*>& cells, int gridWidth,
                                           int gridHeight, int radius)
    : m_cells(cells), m_gridWidth(gridWidth), m_gridHeight(gridHeight), m_radius(radius) {}

// Returns the picture only at the top-left cell of its part inside the window. If its left column
// is 2 and the window starts at column 3, it is met at column 3.
const PicObject* BoardNeighbourWindow::firstMet(int column, int row) const {
  const PicObject* picture = m_cells[row * m_gridWidth + column];
  if (picture == nullptr || picture->getInfo() == nullptr) return nullptr;
  const int top = picture->cellIndex / m_gridWidth, left = picture->cellIndex % m_gridWidth;
  if (row != std::max(m_rowBegin, top) || column != std::max(m_columnBegin, left)) return nullptr;
  return picture;
}

void BoardNeighbourWindow::count(const PicObject* picture, int delta) {
  const std::size_t slot = static_cast<std::size_t>(kindSlot(picture->getInfo()));
  if (slot >= m_counts.size()) m_counts.resize(slot + 1, 0);
  m_counts[slot] += delta;
}

void BoardNeighbourWindow::rescan() {
  std::fill(m_counts.begin(), m_counts.end(), 0);
  for (int r = m_rowBegin; r < m_rowEnd; ++r)
    for (int c = m_columnBegin; c < m_columnEnd; ++c)
      if (const PicObject* picture = firstMet(c, r)) count(picture, 1);
}

// Within a row, cells must come in rising order, as only moves to the right are tracked. The
// window excludes its end: with radius 2 and a wide board, column 5 covers 3 to 6; moving to 6
// takes in column 7 and drops 3.
void BoardNeighbourWindow::moveTo(int cell) {
  if (m_gridWidth <= 0) return;
  const int row = cell / m_gridWidth, column = cell % m_gridWidth;
  const int begin = std::max(0, column - m_radius), end = std::min(m_gridWidth, column + m_radius);
  if (row != m_row || begin - m_columnBegin > 2 * m_radius) {
    m_row = row;
    m_rowBegin = std::max(0, row - m_radius);
    m_rowEnd = std::min(m_gridHeight, row + m_radius);
    m_columnBegin = begin;
    m_columnEnd = end;
    rescan();
    return;
  }
  // Columns entering first: a picture that enters and leaves in one move is counted, then taken off again.
  // A picture is met first at its left column (or the window's left edge, handled by the rescan); it leaves
  // when the window's left edge passes its right column.
  for (int c = m_columnEnd; c < end; ++c)
    for (int r = m_rowBegin; r < m_rowEnd; ++r) {
      const PicObject* picture = m_cells[r * m_gridWidth + c];
      if (picture == nullptr || picture->getInfo() == nullptr || picture->cellIndex % m_gridWidth != c)
        continue;
      if (r == std::max(m_rowBegin, picture->cellIndex / m_gridWidth)) count(picture, 1);
    }
  m_columnEnd = end;
  for (int c = m_columnBegin; c < begin; ++c)
    for (int r = m_rowBegin; r < m_rowEnd; ++r) {
      const PicObject* picture = m_cells[r * m_gridWidth + c];
      if (picture == nullptr || picture->getInfo() == nullptr) continue;
      // A picture with left column 3 and width 2 is taken off when column 4 leaves, not column 3.
      if (picture->cellIndex % m_gridWidth + picture->widthCells - 1 != c) continue;
      if (r == std::max(m_rowBegin, picture->cellIndex / m_gridWidth)) count(picture, -1);
    }
  m_columnBegin = begin;
}

// Counts a picture placed after the window took its position. It must overlap the window's rows
// and have its left column before m_columnEnd; otherwise moveTo would count it again when that
// column enters.
void BoardNeighbourWindow::added(const PicObject* picture) {
  if (picture != nullptr && picture->getInfo() != nullptr) count(picture, 1);
}

// Matches by index, so two PicInfo objects with the same index count as one kind; a slot past the
// end was never counted.
bool BoardNeighbourWindow::contains(const PicInfo* kind) const {
  const std::size_t slot = static_cast<std::size_t>(kindSlot(kind));
  return slot < m_counts.size() && m_counts[slot] > 0;
}

}  // namespace Corvale
