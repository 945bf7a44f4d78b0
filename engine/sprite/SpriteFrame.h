#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture;

// A rectangle of a texture as a sprite shows it: the rectangle in the
// picture's pixels (y downward from the top), the trimmed rectangle's centre
// minus the untrimmed picture's centre (x right, y up) and the untrimmed size.
// Retains its texture.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, const Point& offset,
                                        const Size& originalSize);
  // The texture of a picture file through the texture cache; null if it will not load.
  static SpriteFrame* create(const std::string& file, const Rect& rect);

  bool init(Texture* texture, const Rect& rect, const Point& offset, const Size& originalSize);
  ~SpriteFrame() override;

  Texture* getTexture() const { return m_texture; }
  const Rect& getRect() const { return m_rect; }
  const Point& getOffset() const { return m_offset; }
  const Size& getOriginalSize() const { return m_originalSize; }

 private:
  Texture* m_texture = nullptr;
  Rect m_rect;
  Point m_offset;
  Size m_originalSize;
};

}  // namespace engine
