#pragma once

#include <vector>

namespace assetlib {

struct Box {
  int x = 0;  // pixels, y downward
  int y = 0;
  int width = 0;
  int height = 0;
};

// Places boxes row by row (tallest first) inside a picture of the given width,
// with a gap between them. Returns the positions in the order of the input
// and the height used; a box wider than the picture gets x = y = -1.
struct ShelfLayout {
  std::vector<Box> boxes;
  int usedHeight = 0;
};
ShelfLayout layoutShelves(const std::vector<Box>& sizes, int width, int gap);

// A picture width that holds the boxes in about a square.
int chooseSheetWidth(const std::vector<Box>& sizes, int gap);

}  // namespace assetlib
