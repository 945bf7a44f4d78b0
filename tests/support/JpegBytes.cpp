/*
 * Encodes a picture row by row with libjpeg into memory, taking each pixel from the caller's
 * function, and returns the bytes as a vector.
 */
#include "tests/support/JpegBytes.h"

#include <cstdlib>

// jpeglib.h uses FILE and size_t without declaring them.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace testsupport {

std::vector<std::uint8_t> writeJpeg(int width, int height, int components, bool progressive,
                                    const std::function<void(int x, int y, std::uint8_t* out)>& sample) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  // The error handler must be in place before the compressor is created, as creating it can
  // already fail. The standard handler ends the process on a fatal error.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one and enlarges it as needed; the caller must free it.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Picks defaults from in_color_space, so it follows that field and comes before quality and
  // progression, which it would reset.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) sample(x, y, row.data() + static_cast<std::size_t>(x) * components);
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&cinfo, &rowPointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Buffer and size are final only after jpeg_finish_compress, and destroying the compressor does
  // not free the buffer.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace testsupport
