/*
 * Creates sprite frames and holds the texture they cut from. The creating functions all lead to
 * init, which retains the texture and copies the geometry as given, without checking the rectangle
 * against the texture's size; the destructor gives the texture back.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
  // A frame with nothing trimmed: the default offset, and the rectangle's own size as the original
  // size.
  return createRef<SpriteFrame>(texture, rect, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, const Point& offset,
                                            const Size& originalSize) {
  return createRef<SpriteFrame>(texture, rect, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
  Texture* texture = TextureCache::getInstance()->addImage(file);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const Point& offset, const Size& originalSize) {
  if (texture == nullptr) {
    ENGINE_LOG_ERROR("SpriteFrame: no texture");
    return false;
  }
  texture->retain();
  m_texture = texture;
  m_rect = rect;
  m_offset = offset;
  m_originalSize = originalSize;
  return true;
}

SpriteFrame::~SpriteFrame() {
  if (m_texture) m_texture->release();
}

}  // namespace engine
