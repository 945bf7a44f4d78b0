#pragma once

#include <string>
#include <vector>

namespace assetlib {

struct AtlasImage {
  std::string name;
  int x = 0, y = 0;           // first frame's top-left corner, pixels, y downward
  int width = 0, height = 0;  // one frame
  int frames = 1;             // side by side to the right
};

struct AtlasSet {
  std::string name;
  std::string imageFile;
  int width = 0, height = 0;
  std::vector<AtlasImage> images;
};

// The atlas description ("image.xml"): Imageset elements with Image children.
std::string writeAtlasXml(const std::vector<AtlasSet>& sets);

}  // namespace assetlib
