/*
 * Arranges boxes in rows: chooseSheetWidth estimates a width from their total area, and
 * layoutShelves fills rows of that width.
 */
#include "tools/assetlib/ShelfLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetlib {

ShelfLayout layoutShelves(const std::vector<Box>& sizes, int width, int gap) {
  ShelfLayout out;
  out.boxes = sizes;
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps equal heights in input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
  int x = gap, y = gap, shelf = 0;
  for (size_t i : order) {
    Box& b = out.boxes[i];
    if (b.width + 2 * gap > width) {
      b.x = b.y = -1;
      continue;
    }
    // With width 100 and gap 2, a 60 wide box moves x to 64; a 40 wide one would need 106, so it
    // opens a new row.
    if (x + b.width + gap > width) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    b.x = x;
    b.y = y;
    x += b.width + gap;
    shelf = std::max(shelf, b.height);
    out.usedHeight = std::max(out.usedHeight, y + b.height + gap);
  }
  return out;
}

int chooseSheetWidth(const std::vector<Box>& sizes, int gap) {
  double area = 0;
  int widest = 0;
  for (const Box& b : sizes) {
    area += static_cast<double>(b.width + gap) * (b.height + gap);
    widest = std::max(widest, b.width);
  }
  // The 1.15 allows for wasted space: four 50 by 50 boxes with gap 2 give 104, then 120.
  return std::max(widest + 2 * gap, static_cast<int>(std::ceil(std::sqrt(area) * 1.15)));
}

}  // namespace assetlib
