#pragma once

#include <vector>

#include "tools/assetlib/ShelfLayout.h"

namespace assetlib {

// Places boxes inside a picture of a fixed size, filling the gaps beside and
// below the larger ones (the free space is kept as maximal rectangles; each box,
// largest first, goes where it leaves the least short side over). The gap
// separates the boxes from each other and from the edges. Returns the boxes in
// the order of the input; a box that does not fit gets x = y = -1.
std::vector<Box> packRectangles(const std::vector<Box>& sizes, int width, int height, int gap);

}  // namespace assetlib
