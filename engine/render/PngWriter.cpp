/*
 * Encodes an RGBA buffer into a PNG file through libpng. write() checks the arguments, opens the
 * file and hands it to writeRows(), which drives libpng. The failure reason travels back in an
 * ErrorText owned by write(), so it outlives the jump out of libpng. On failure write() removes
 * the partial file and builds the caller's message.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Format.h"

namespace engine {
namespace {

struct ErrorText {
  std::string text;
};

// libpng reports errors through a callback that must not return; it jumps back
// to the setjmp in write().
void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
  error->text = message != nullptr ? message : "libpng error";
  png_longjmp(png, 1);
}

// A callback is given although it does nothing, because libpng prints warnings to stderr without
// one.
void onPngWarning(png_structp, png_const_charp) {}

bool writeRows(FILE* file, int width, int height, const uint8_t* rgba, PngWriter::Compression compression,
               ErrorText* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning);
  if (png == nullptr) {
    error->text = "cannot create the libpng writer";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Made before setjmp so that a longjmp leaves nothing allocated behind it.
  std::vector<png_const_bytep> rows(static_cast<size_t>(height));
  // The size_t cast comes first so that the offset is not computed in int. With width 2, row 3
  // starts at byte 3 * 2 * 4 = 24.
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(y) * width * 4;

  bool ok = false;
  if (info == nullptr) {
    error->text = "cannot create the libpng info";
  } else if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngWriter::Compression::Fast) {
      png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
      png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    // Reached only if no libpng call above jumped; after a jump ok still has its false from before
    // setjmp.
    ok = true;
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return ok;
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error,
                      Compression compression) {
  ErrorText failure;
  bool ok = false;
  if (width <= 0 || height <= 0 || rgba == nullptr) {
    failure.text = formatString("bad picture %dx%d", width, height);
  } else if (FILE* file = std::fopen(path.c_str(), "wb")) {
    ok = writeRows(file, width, height, rgba, compression, &failure);
    // fclose writes out the last buffered bytes, so a full disk may show up only here. The ok test
    // keeps an earlier libpng reason from being overwritten.
    if (std::fclose(file) != 0 && ok) {
      failure.text = std::strerror(errno);
      ok = false;
    }
    if (!ok) std::remove(path.c_str());
  } else {
    failure.text = std::strerror(errno);
  }
  if (!ok && error != nullptr)
    *error = formatString("cannot write %s: %s", path.c_str(), failure.text.c_str());
  return ok;
}

}  // namespace engine
