/*
 * A drawn cairo surface becomes an image file here, and the end of the file name alone picks the
 * format. writeImageFile makes the folders, then passes JPEG names to writeJpeg, which flattens
 * transparency row by row, and has cairo write everything else as PNG.
 */
#include "tools/assetlib/ImageFile.h"

#include <jpeglib.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "tools/assetlib/Files.h"

namespace assetlib {
namespace {

// Only s is lowered, so tail must be given in lower case: "A.JPG" matches ".jpg", while a tail of
// ".JPG" would match nothing.
bool endsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  }
  return true;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    ENGINE_LOG_ERROR("cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality follows because the
  // defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Premultiplied ARGB over white.
      uint32_t p = src[x];
      unsigned a = p >> 24;
      // Premultiplied colour does not exceed alpha, so the sum stays within 255: half-clear red
      // with a = 128 and red = 128 gives 128 + 127 = 255 for red and 0 + 127 = 127 for green and
      // blue.
      row[x * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 0xFF) + (255 - a));
      row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xFF) + (255 - a));
      row[x * 3 + 2] = static_cast<unsigned char>((p & 0xFF) + (255 - a));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Closing writes out the last buffered bytes, so a full disk may show only here.
  bool ok = std::fclose(file) == 0;
  if (!ok) ENGINE_LOG_ERROR("cannot finish %s", path.c_str());
  return ok;
}

}  // namespace

bool writeImageFile(cairo_surface_t* surface, const std::string& path) {
  if (!makeParentDirs(path)) return false;
  if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return writeJpeg(surface, path);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    ENGINE_LOG_ERROR("cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace assetlib
