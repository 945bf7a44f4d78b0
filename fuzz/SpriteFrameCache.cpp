// Sprite frame lists (property lists, TinyXML). The first byte picks the
// picture: a texture handed over, or the one the list names (a 64 x 64
// "sheet.png" lies beside the list).
#include "engine/sprite/SpriteFrameCache.h"

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SpriteFrame.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::startEngine();
  static const bool s_sheet = [] {
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 0x80);
    return engine::PngWriter::write(fuzzsupport::scratchPath() + "sheet.png", 64, 64, rgba.data());
  }();
  (void)s_sheet;
  if (size == 0) return 0;
  engine::AutoreleasePool pool;
  const std::string list = fuzzsupport::writeScratchFile("frames.plist", data + 1, size - 1);
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  if (data[0] & 1) {
    engine::Image image;
    image.initWithRawData(std::vector<std::uint8_t>(32 * 48 * 4, 0xff), 32, 48, true);
    cache->addSpriteFramesWithFile(list, engine::Texture::createWithImage(image, "given.png"));
  } else {
    cache->addSpriteFramesWithFile(list);
  }
  cache->removeSpriteFramesFromFile(list);
  fuzzsupport::check(cache->getFrameCount() == 0);
  return 0;
}
