#pragma once

#include <vector>

namespace Corvale {

class PicInfo;
class PicObject;

// The picture kinds that meet a cell's neighbour window (columns and rows within a radius of the cell, the
// far edges excluded, clipped to the grid), kept as the window slides along a row. A fill pass asks at every
// empty cell; counting only the columns that enter and leave replaces a rescan of the whole window there.
class BoardNeighbourWindow {
 public:
  BoardNeighbourWindow(const std::vector<PicObject*>& cells, int gridWidth, int gridHeight, int radius);

  // Cells come in increasing order; a new row (or a long jump) rescans the window.
  void moveTo(int cell);
  // A picture just placed at the current cell.
  void added(const PicObject* picture);
  bool contains(const PicInfo* kind) const;

 private:
  void rescan();
  void count(const PicObject* picture, int delta);
  // The picture in this cell of the window if the cell is the first one of it the window meets.
  const PicObject* firstMet(int column, int row) const;

  const std::vector<PicObject*>& m_cells;
  const int m_gridWidth, m_gridHeight, m_radius;
  int m_row = -1;
  int m_rowBegin = 0, m_rowEnd = 0;
  int m_columnBegin = 0, m_columnEnd = 0;
  // Pictures meeting the window, by their kind's catalogue index.
  std::vector<int> m_counts;
};

}  // namespace Corvale
