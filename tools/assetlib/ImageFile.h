#pragma once

#include <cairo.h>

#include <string>

namespace assetlib {

// Writes the surface as PNG, or as JPEG (quality 90, alpha dropped on a white
// ground) when the name ends in ".jpg" or ".jpeg". False with a log line.
bool writeImageFile(cairo_surface_t* surface, const std::string& path);

// Makes the folders above a file path; false with a log line.
bool makeParentDirs(const std::string& path);

// Writes bytes to a file, making its folders; false with a log line.
bool writeBinaryFile(const std::string& path, const std::string& bytes);

}  // namespace assetlib
