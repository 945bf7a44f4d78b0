#include "tools/assetlib/RectPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetlib {
namespace {

bool overlaps(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const Box& outer, const Box& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Takes the placed box out of the free space: every free rectangle it touches
// gives way to the parts of it left, above, right and below the box.
void occupy(std::vector<Box>& free, const Box& used) {
  std::vector<Box> next;
  for (const Box& f : free) {
    if (!overlaps(f, used)) {
      next.push_back(f);
      continue;
    }
    if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
    if (used.x + used.width < f.x + f.width)
      next.push_back({used.x + used.width, f.y, f.x + f.width - used.x - used.width, f.height});
    if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
    if (used.y + used.height < f.y + f.height)
      next.push_back({f.x, used.y + used.height, f.width, f.y + f.height - used.y - used.height});
  }
  free.clear();
  for (size_t i = 0; i < next.size(); ++i) {
    bool inside = false;
    for (size_t j = 0; j < next.size() && !inside; ++j) {
      // Of two equal rectangles the first stays.
      inside = i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i);
    }
    if (!inside) free.push_back(next[i]);
  }
}

}  // namespace

std::vector<Box> packRectangles(const std::vector<Box>& sizes, int width, int height, int gap) {
  std::vector<Box> out = sizes;
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  auto longer = [&](size_t i) { return std::max(sizes[i].width, sizes[i].height); };
  auto shorter = [&](size_t i) { return std::min(sizes[i].width, sizes[i].height); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return longer(a) != longer(b) ? longer(a) > longer(b) : shorter(a) > shorter(b);
  });
  // Each box takes its gap on its right and below; the free space starts one gap in.
  std::vector<Box> free{{gap, gap, width - gap, height - gap}};
  for (size_t i : order) {
    Box& b = out[i];
    int w = b.width + gap, h = b.height + gap;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    const Box* best = nullptr;
    for (const Box& f : free) {
      if (f.width < w || f.height < h) continue;
      int leftShort = std::min(f.width - w, f.height - h);
      int leftLong = std::max(f.width - w, f.height - h);
      if (leftShort < bestShort || (leftShort == bestShort && leftLong < bestLong)) {
        best = &f;
        bestShort = leftShort;
        bestLong = leftLong;
      }
    }
    if (!best || b.width <= 0 || b.height <= 0) {
      b.x = b.y = -1;
      continue;
    }
    b.x = best->x;
    b.y = best->y;
    occupy(free, {b.x, b.y, w, h});
  }
  return out;
}

}  // namespace assetlib
