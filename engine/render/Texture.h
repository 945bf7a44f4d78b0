#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Image;

// A picture on the render device: straight (not premultiplied) alpha, linear
// filtering, clamped edges, one point per pixel. It lives on the director's
// device at its creation; when that device goes first, the texture forgets
// its device object (id 0 from then on) and deletes nothing.
//
// Without a device the texture still knows its size and format but has no
// device object (id 0): logic that never draws needs no device.
class Texture : public Ref {
 public:
  // In the current default pixel format. `name` is the file the picture came
  // from (logs and the null device's records).
  static Texture* createWithImage(const Image& image, const std::string& name);
  static Texture* createWithImage(const Image& image, const std::string& name, PixelFormat format);

  bool init() { return true; }
  // False (logged) for an empty image or a device that refuses it.
  bool initWithImage(const Image& image, const std::string& name, PixelFormat format);
  ~Texture() override;

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  Size getContentSize() const { return Size(float(m_width), float(m_height)); }
  PixelFormat getPixelFormat() const { return m_format; }
  bool hasAlpha() const { return pixelFormatHasAlpha(m_format); }
  TextureId getName() const { return m_device.get() ? m_id : 0; }
  const std::string& getPath() const { return m_path; }

  // Sampled with u modulo 1 (through the repeat program variant), so a
  // texture rectangle that runs past the right edge continues at the left,
  // whatever the size.
  void setRepeatX(bool repeat) { m_repeatX = repeat; }
  bool isRepeatX() const { return m_repeatX; }

  // The format of every texture made from an image from now on, with alpha or
  // without. Game thread only.
  static void setDefaultAlphaPixelFormat(PixelFormat format);
  static PixelFormat getDefaultAlphaPixelFormat();

 private:
  RenderDeviceLink m_device;
  TextureId m_id = 0;
  int m_width = 0;
  int m_height = 0;
  PixelFormat m_format = PixelFormat::RGBA8888;
  bool m_repeatX = false;
  std::string m_path;
};

}  // namespace engine
