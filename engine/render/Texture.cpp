/*
 * Turns a decoded image into a texture on the active render device: initWithImage records size and
 * format, converts the pixels, uploads them and stores a link to the device. The destructor asks
 * that link whether there is still a device to delete from. The default format is one process-wide
 * setting, read by the two-argument createWithImage.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/render/ActiveRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

PixelFormat s_defaultAlphaPixelFormat = PixelFormat::RGBA8888;

}  // namespace

Texture* Texture::createWithImage(const Image& image, const std::string& name) {
  return createWithImage(image, name, s_defaultAlphaPixelFormat);
}

Texture* Texture::createWithImage(const Image& image, const std::string& name, PixelFormat format) {
  Texture* texture = createRef<Texture>();
  if (texture && !texture->initWithImage(image, name, format)) return nullptr;  // the pool frees it
  return texture;
}

bool Texture::initWithImage(const Image& image, const std::string& name, PixelFormat format) {
  if (image.empty()) {
    ENGINE_LOG_ERROR("Texture: no picture for '%s'", name.c_str());
    return false;
  }
  m_width = image.width();
  m_height = image.height();
  m_format = format;
  m_path = name;
  RenderDevice* device = activeRenderDevice();
  if (device == nullptr) return true;
  TextureDesc desc;
  desc.name = name;
  desc.width = m_width;
  desc.height = m_height;
  desc.format = format;
  std::vector<uint8_t> pixels = convertPixels(image, format);
  m_id = device->createTexture(desc, pixels.data());
  if (m_id == 0) return false;  // the device logged why
  // Set only after the upload succeeded, so a refused texture has no linked device: getName gives
  // 0 and the destructor deletes nothing.
  m_device = RenderDeviceLink(device);
  return true;
}

Texture::~Texture() {
  if (RenderDevice* device = m_device.get()) device->deleteTexture(m_id);
}

void Texture::setDefaultAlphaPixelFormat(PixelFormat format) { s_defaultAlphaPixelFormat = format; }

PixelFormat Texture::getDefaultAlphaPixelFormat() { return s_defaultAlphaPixelFormat; }

}  // namespace engine
