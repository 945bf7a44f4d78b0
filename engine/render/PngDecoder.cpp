// PNG half of the image decoders: every colour type and bit depth becomes
// 8-bit RGB or RGBA. libpng reports errors by longjmp, so nothing with a
// destructor lives in the frames it may jump over: the buffers are the
// caller's.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/ImageDecoders.h"

namespace engine::image_decoders {
namespace {

struct PngSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
  char* reason;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->offset) png_error(png, "data ends early");
  std::memcpy(out, source->data + source->offset, length);
  source->offset += length;
}

void onError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->reason, kReasonSize, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (odd colour profiles, ancillary chunks dropped) do not stop a
// picture from showing.
void onWarning(png_structp, png_const_charp message) { ENGINE_LOG_DEBUG("png warning: %s", message); }

// The only frame holding a setjmp; its locals are not read after a jump.
bool readPixels(png_structp png, png_infop info, Decoded& out, std::vector<png_bytep>& rows,
                char (&reason)[kReasonSize]) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
  const int channels = alpha ? 4 : 3;
  if (!withinLimits(width, height, channels, reason)) return false;

  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const std::size_t stride = std::size_t(width) * channels;
  if (png_get_channels(png, info) != channels || png_get_rowbytes(png, info) != stride) {
    std::snprintf(reason, kReasonSize, "unexpected row layout after conversion");
    return false;
  }
  out.pixels.resize(stride * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.pixels.data() + stride * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.hasAlpha = alpha;
  return true;
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, Decoded& out, char (&reason)[kReasonSize]) {
  PngSource source{data, size, 0, reason};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(reason, kReasonSize, "out of memory");
    return false;
  }
  png_set_read_fn(png, &source, readFromMemory);
  // Only the chunks that make the pixels are read. libpng allocates an
  // ancillary chunk's claimed length before reading it (text, profiles), so
  // those are skipped unread.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

  std::vector<png_bytep> rows;
  const bool ok = readPixels(png, info, out, rows, reason);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) out = Decoded{};
  return ok;
}

}  // namespace engine::image_decoders
