#pragma once

#include <new>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture;

// A textured quad: a rectangle of a texture (in the picture's pixels, y
// downward from the top) at one point per pixel. Content size = the
// rectangle's untrimmed size; anchor (0.5, 0.5). The vertex colours carry the
// displayed colour and opacity (straight alpha); the quad is drawn with the
// sprite's program and blend function, merging with neighbours of equal state.
//
// A missing or undecodable picture file gives the engine's placeholder
// picture (TextureCache::getPlaceholderTexture), logged once per path.
class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // Null, with the frame cache's log line, for an unknown name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  // new, `initialise(sprite)`, autorelease; a false answer frees the sprite
  // and gives null. For subclasses' create functions:
  //   return Sprite::createInitialized<BWSprite>([&](BWSprite* s) { return s->initWithFile(file); });
  template <class T, class F>
  static T* createInitialized(F&& initialise) {
    T* sprite = new (std::nothrow) T();
    if (sprite == nullptr) return nullptr;
    if (!initialise(sprite)) {
      sprite->release();
      return nullptr;
    }
    sprite->autorelease();
    return sprite;
  }

  Sprite();
  ~Sprite() override;

  // No texture, an empty rectangle.
  bool init() override;
  // The file's texture through the cache (or the placeholder), whole; ends in initWithTexture.
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  bool initWithTexture(Texture* texture);
  // False for a null texture.
  virtual bool initWithTexture(Texture* texture, const Rect& rect);
  // False for a null frame.
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithSpriteFrameName(const std::string& name);

  // The rectangle becomes the whole new picture (content size with it).
  virtual void setTexture(Texture* texture);
  void setTexture(const std::string& file);
  Texture* getTexture() const { return m_texture; }

  // In the texture's pixels, y downward; untrimmed, content size = its size.
  virtual void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, const Point& offset, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  const Point& getOffsetPosition() const { return m_offset; }

  virtual void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(SpriteFrame* frame) const;
  // A new frame of what the sprite shows now (autoreleased); null without a texture.
  SpriteFrame* displayFrame() const;

  void setFlipX(bool flip);
  void setFlipY(bool flip);
  bool isFlipX() const { return m_flipX; }
  bool isFlipY() const { return m_flipY; }

  void setBlendFunc(BlendMode blend) { m_blend = blend; }
  BlendMode getBlendFunc() const { return m_blend; }

  // Retained. Null goes back to "ShaderPositionTextureColor" (its repeat-in-x
  // variant for a texture that repeats in x).
  void setShaderProgram(GLProgram* program);
  GLProgram* getShaderProgram() const { return m_program; }

  // Four corners in the sprite's own space, texture coordinates and colours set.
  const Quad& getQuad() const { return m_quad; }

  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

  // One quad through the renderer, with the draw state below.
  void draw() override;

 protected:
  // Texture, program, blend and the program's current uniform values.
  DrawState drawState() const;
  void updateQuadColors();

 private:
  bool setUp(Texture* texture, const Rect& rect, const Point& offset, const Size& untrimmedSize);
  void replaceTexture(Texture* texture);
  void updateQuadPositions();
  void updateQuadTexCoords();
  GLProgram* programForDraw() const;

  Texture* m_texture = nullptr;
  GLProgram* m_program = nullptr;
  bool m_defaultProgram = true;
  Rect m_rect;
  Point m_offset;
  Size m_untrimmedSize;
  bool m_flipX = false, m_flipY = false;
  BlendMode m_blend = BlendMode::Normal;
  Quad m_quad;
};

}  // namespace engine
