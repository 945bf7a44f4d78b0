// JPEG half of the image decoders: baseline, progressive and greyscale
// pictures become 8-bit RGB. libjpeg's fatal errors leave by longjmp, as in
// the PNG decoder; the frames jumped over own nothing.
#include <csetjmp>
#include <cstring>

// jpeglib.h uses FILE and size_t without declaring them.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "engine/base/Log.h"
#include "engine/render/ImageDecoders.h"

namespace engine::image_decoders {
namespace {

// A progressive picture may carry any number of scans, each a full pass over
// the coefficients; a crafted file uses that to take minutes.
constexpr int kMaxScans = 500;
// libjpeg's own working memory (a progressive picture keeps all its
// coefficients): enough for the largest picture allowed, in any layout.
constexpr long kMaxWorkingMemory = 256L << 20;

struct JpegErrors {
  jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is ours too
  std::jmp_buf jump;
  char* reason;
};

[[noreturn]] void fail(j_common_ptr cinfo, const char* reason) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  std::snprintf(errors->reason, kReasonSize, "%s", reason);
  std::longjmp(errors->jump, 1);
}

[[noreturn]] void onErrorExit(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  fail(cinfo, message);
}

// Warnings that mean missing picture data would leave grey bands: refused,
// so no partial picture is shown. Others (stray bytes before a marker) pass.
void onMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  const int code = cinfo->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC) onErrorExit(cinfo);
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  ENGINE_LOG_DEBUG("jpeg warning: %s", message);
}

void onProgress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    fail(cinfo, "too many progressive scans");
  }
}

// The only frame holding a setjmp; its locals are not read after a jump.
bool readPixels(jpeg_decompress_struct* cinfo, JpegErrors& errors, jpeg_progress_mgr* progress,
                const std::uint8_t* data, std::size_t size, Decoded& out, char (&reason)[kReasonSize]) {
  if (setjmp(errors.jump)) return false;

  jpeg_create_decompress(cinfo);
  cinfo->progress = progress;
  cinfo->mem->max_memory_to_use = kMaxWorkingMemory;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  if (!withinLimits(cinfo->image_width, cinfo->image_height, 3, reason)) return false;

  cinfo->out_color_space = JCS_RGB;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != 3) {
    std::snprintf(reason, kReasonSize, "unexpected %d components after conversion", cinfo->output_components);
    return false;
  }
  const std::size_t stride = std::size_t(cinfo->output_width) * 3;
  out.pixels.resize(stride * cinfo->output_height);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = out.pixels.data() + stride * cinfo->output_scanline;
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);

  out.width = static_cast<int>(cinfo->output_width);
  out.height = static_cast<int>(cinfo->output_height);
  out.hasAlpha = false;
  return true;
}

}  // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out, char (&reason)[kReasonSize]) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = onErrorExit;
  errors.manager.emit_message = onMessage;
  errors.reason = reason;
  jpeg_progress_mgr progress;
  std::memset(&progress, 0, sizeof progress);
  progress.progress_monitor = onProgress;

  const bool ok = readPixels(&cinfo, errors, &progress, data, size, out, reason);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) out = Decoded{};
  return ok;
}

}  // namespace engine::image_decoders
