/*
 * Makes a frame's RGBA pixels, from the GL framebuffer or as plain black, and saves them as a PNG.
 * Both makers size the buffer through byteCount(), so a width or height of 0 or less gives an
 * empty buffer. readBack() needs the GL context to be current.
 */
#include "desktop/FramePicture.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"

namespace desktop {
namespace {

size_t byteCount(FrameSize size) {
  return size.width > 0 && size.height > 0 ? static_cast<size_t>(size.width) * size.height * 4 : 0;
}

}  // namespace

FramePicture FramePicture::readBack(FrameSize size) {
  FramePicture p;
  p.size = size;
  p.rgba.resize(byteCount(size));
  if (p.rgba.empty()) return p;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) ENGINE_LOG_ERROR("reading the frame back failed: OpenGL error 0x%04X", error);
  size_t row = static_cast<size_t>(size.width) * 4;
  // Turns the picture upright in place by swapping rows from both ends: with 5 rows, 0 and 4, then
  // 1 and 3, while row 2 stays.
  for (int top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(p.rgba.begin() + top * row, p.rgba.begin() + (top + 1) * row,
                     p.rgba.begin() + bottom * row);
  return p;
}

FramePicture FramePicture::cleared(FrameSize size) {
  FramePicture p;
  p.size = size;
  p.rgba.assign(byteCount(size), 0);
  // Byte 3 of each pixel is its alpha.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

bool FramePicture::save(const std::string& path) const {
  std::string error;
  if (!engine::PngWriter::write(path, size.width, size.height, rgba.data(), &error)) {
    ENGINE_LOG_ERROR("screenshot: %s", error.c_str());
    return false;
  }
  ENGINE_LOG_INFO("screenshot: %s (%dx%d)", path.c_str(), size.width, size.height);
  return true;
}

}  // namespace desktop
