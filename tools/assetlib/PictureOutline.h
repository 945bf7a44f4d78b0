#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "tools/assetlib/ShelfLayout.h"

namespace assetlib {

struct OutlineColour {
  unsigned char r = 255, g = 255, b = 255;
};

// A band of the given width around the opaque parts of the pictures, each kept
// inside its own frame so that the gutters between frames stay clear. Made once
// per atlas; every variant paints it in its own colour, on any thread.
class PictureOutline {
 public:
  PictureOutline(cairo_surface_t* pictures, const std::vector<Box>& frames, int width);
  ~PictureOutline();
  PictureOutline(const PictureOutline&) = delete;
  PictureOutline& operator=(const PictureOutline&) = delete;

  // The pictures over their outline in the colour: straight (not premultiplied)
  // RGBA, the top row first, the size of the pictures' surface.
  std::vector<uint8_t> paint(OutlineColour colour) const;

  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  cairo_surface_t* m_pictures;  // a reference of its own
  std::vector<Box> m_frames;
  int m_width = 0, m_height = 0;
  std::vector<unsigned char> m_cover;  // the band's coverage per pixel, 0 to 255
};

}  // namespace assetlib
