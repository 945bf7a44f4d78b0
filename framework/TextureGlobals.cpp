/*
 * Holds the texture and text defaults and adjusts them to the device's memory, with
 * kRoomyDeviceMemory itself counting as roomy.
 */
#include "framework/TextureGlobals.h"

bool s_enableRetinaText = true;
int TEXTURE_LIMITS = 8;
engine::PixelFormat DEFAULT_TEXTURE_16BIT_FORMAT_ALPHA = engine::PixelFormat::RGBA5551;
engine::PixelFormat DEFAULT_TEXTURE_16BIT_FORMAT_NO_ALPHA = engine::PixelFormat::RGB565;
engine::PixelFormat DEFAULT_TEXTURE_FORMAT_ALPHA = engine::PixelFormat::RGBA8888;

void setTextureGlobalsForMemory(int memory) {
  const bool roomy = memory >= kRoomyDeviceMemory;
  s_enableRetinaText = roomy;
  // Roomy devices keep the current limit, 8 from the initialiser.
  if (!roomy) TEXTURE_LIMITS = 4;
  // Despite their names, the two 16BIT settings hold 32-bit and 24-bit formats on a roomy device.
  DEFAULT_TEXTURE_16BIT_FORMAT_ALPHA = roomy ? engine::PixelFormat::RGBA8888 : engine::PixelFormat::RGBA5551;
  DEFAULT_TEXTURE_16BIT_FORMAT_NO_ALPHA = roomy ? engine::PixelFormat::RGB888 : engine::PixelFormat::RGB565;
  DEFAULT_TEXTURE_FORMAT_ALPHA = engine::PixelFormat::RGBA8888;
}
