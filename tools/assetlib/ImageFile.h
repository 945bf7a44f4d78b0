#pragma once

#include <cairo.h>

#include <string>

namespace assetlib {

// Writes the surface as PNG, or as JPEG (quality 90, alpha dropped on a white
// ground) when the name ends in ".jpg" or ".jpeg". False with a log line.
bool writeImageFile(cairo_surface_t* surface, const std::string& path);

}  // namespace assetlib
