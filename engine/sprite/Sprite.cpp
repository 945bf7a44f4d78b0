/*
 * Turns a texture rectangle into a quad and hands it to the renderer. The init functions lead to
 * setUp, and later picture changes go through replaceTexture and setTextureRect, which keep
 * content size, corner positions and texture coordinates in step. Colours are refreshed
 * separately, whenever the displayed colour or opacity is updated. The sprite holds a reference to
 * its texture and its program, while the draw state is put together anew for each draw.
 */
#include "engine/sprite/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {
namespace {

Texture* textureOrPlaceholder(const std::string& file) {
  TextureCache* cache = TextureCache::getInstance();
  Texture* texture = cache->addImage(file);
  return texture ? texture : cache->getPlaceholderTexture();
}

Rect wholeRect(const Texture* texture) { return texture ? Rect(Point(), texture->getContentSize()) : Rect(); }

template <class T>
void swapIf(bool cond, T& a, T& b) {
  if (cond) std::swap(a, b);
}

}  // namespace

Sprite* Sprite::create() { return createRef<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return createInitialized<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return createInitialized<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return createInitialized<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  return createInitialized<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createInitialized<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createInitialized<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

Sprite::~Sprite() {
  if (m_texture) m_texture->release();
  if (m_program) m_program->release();
}

// The empty rectangle makes draw() return early until a picture is set.
bool Sprite::init() { return setUp(nullptr, Rect(), Point(), Size()); }

bool Sprite::initWithFile(const std::string& file) {
  Texture* texture = textureOrPlaceholder(file);
  return initWithTexture(texture, wholeRect(texture));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  Texture* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) {
    texture = TextureCache::getInstance()->getPlaceholderTexture();
    // The caller's rectangle was measured for the missing picture, so the placeholder is shown
    // whole instead.
    return initWithTexture(texture, wholeRect(texture));
  }
  return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) { return initWithTexture(texture, wholeRect(texture)); }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
  if (texture == nullptr) {
    ENGINE_LOG_ERROR("Sprite::initWithTexture: no texture");
    return false;
  }
  return setUp(texture, rect, Point(), rect.size);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    ENGINE_LOG_ERROR("Sprite::initWithSpriteFrame: no frame");
    return false;
  }
  return setUp(frame->getTexture(), frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  // An unknown name arrives as null and fails in the null check of initWithSpriteFrame.
  return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

bool Sprite::setUp(Texture* texture, const Rect& rect, const Point& offset, const Size& untrimmedSize) {
  // A program that is already set survives a second initialisation.
  if (m_program == nullptr) {
    m_program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
    if (m_program) m_program->retain();
    m_defaultProgram = true;
  }
  // The flags are written directly because setTextureRect below rebuilds the quad anyway.
  m_flipX = m_flipY = false;
  // The texture must come first: setTextureRect divides by the size of the current texture to get
  // the texture coordinates.
  replaceTexture(texture);
  setTextureRect(rect, offset, untrimmedSize);
  updateQuadColors();
  return true;
}

void Sprite::replaceTexture(Texture* texture) {
  // With the same texture the reference already held is enough.
  if (texture == m_texture) return;
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
}

void Sprite::setTexture(Texture* texture) {
  replaceTexture(texture);
  setTextureRect(wholeRect(texture));
}

void Sprite::setTexture(const std::string& file) { setTexture(textureOrPlaceholder(file)); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, Point(), rect.size); }

// The full form, where rectangle, offset and untrimmed size change together; the shorter one calls
// it with a zero offset and the rectangle's own size.
void Sprite::setTextureRect(const Rect& rect, const Point& offset, const Size& untrimmedSize) {
  m_rect = rect;
  m_offset = offset;
  m_untrimmedSize = untrimmedSize;
  setContentSize(untrimmedSize);
  updateQuadPositions();
  updateQuadTexCoords();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    ENGINE_LOG_WARNING("Sprite::setDisplayFrame: no frame; the sprite keeps its picture");
    return;
  }
  // Uses replaceTexture, not setTexture, which would first set the rectangle to the whole picture.
  // The flips stay as they are.
  replaceTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  // Compares by value, so a different frame object describing the same part of the same texture
  // also counts as displayed. The untrimmed size is not compared.
  return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
         frame->getOffset() == m_offset;
}

SpriteFrame* Sprite::displayFrame() const {
  return m_texture ? SpriteFrame::createWithTexture(m_texture, m_rect, m_offset, m_untrimmedSize) : nullptr;
}

void Sprite::setFlipX(bool flip) {
  if (flip == m_flipX) return;
  m_flipX = flip;
  // Positions change too, not just texture coordinates, since a trimmed picture is off centre in
  // its box.
  updateQuadPositions();
  updateQuadTexCoords();
}

void Sprite::setFlipY(bool flip) {
  if (flip == m_flipY) return;
  m_flipY = flip;
  updateQuadPositions();
  updateQuadTexCoords();
}

void Sprite::setShaderProgram(GLProgram* program) {
  // Only null selects the default. Passing the standard program explicitly counts as a custom
  // choice, so programForDraw won't swap in the repeating variant.
  m_defaultProgram = program == nullptr;
  if (program == nullptr) program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
  // Retained before the old one is released, so that setting the current program again can't free
  // it in between.
  if (program) program->retain();
  if (m_program) m_program->release();
  m_program = program;
}

void Sprite::updateQuadPositions() {
  // A trimmed rectangle sits at its offset inside the untrimmed box; a flip
  // mirrors the offset with the picture.
  float x0 = m_offset.x + (m_untrimmedSize.width - m_rect.size.width) / 2;
  float y0 = m_offset.y + (m_untrimmedSize.height - m_rect.size.height) / 2;
  // In a box 100 wide, a rectangle 60 wide with offset 10 starts at 10 + 20 = 30 and ends at 90.
  // Flipped, it starts at 100 - 30 - 60 = 10 and ends at 70, the mirror image.
  if (m_flipX) x0 = m_untrimmedSize.width - x0 - m_rect.size.width;
  if (m_flipY) y0 = m_untrimmedSize.height - y0 - m_rect.size.height;
  float x1 = x0 + m_rect.size.width, y1 = y0 + m_rect.size.height;
  m_quad.corners[Quad::kBottomLeft].x = m_quad.corners[Quad::kTopLeft].x = x0;
  m_quad.corners[Quad::kBottomRight].x = m_quad.corners[Quad::kTopRight].x = x1;
  m_quad.corners[Quad::kBottomLeft].y = m_quad.corners[Quad::kBottomRight].y = y0;
  m_quad.corners[Quad::kTopLeft].y = m_quad.corners[Quad::kTopRight].y = y1;
}

void Sprite::updateQuadTexCoords() {
  float w = m_texture ? float(m_texture->getPixelsWide()) : 0;
  float h = m_texture ? float(m_texture->getPixelsHigh()) : 0;
  float left = 0, right = 0, top = 0, bottom = 0;
  // Without a texture, or with one of zero size, the coordinates stay 0 instead of being divided
  // by zero.
  if (w > 0 && h > 0) {
    left = m_rect.getMinX() / w;
    right = m_rect.getMaxX() / w;
    top = m_rect.getMinY() / h;  // texture rows run top down
    bottom = m_rect.getMaxY() / h;
  }
  // Swapping the edges mirrors the picture while the corners keep their places. For a texture 256
  // wide, a rectangle from 64 to 192 gives 0.25 and 0.75, or 0.75 and 0.25 when flipped.
  swapIf(m_flipX, left, right);
  swapIf(m_flipY, top, bottom);
  m_quad.corners[Quad::kBottomLeft].u = m_quad.corners[Quad::kTopLeft].u = left;
  m_quad.corners[Quad::kBottomRight].u = m_quad.corners[Quad::kTopRight].u = right;
  m_quad.corners[Quad::kTopLeft].v = m_quad.corners[Quad::kTopRight].v = top;
  m_quad.corners[Quad::kBottomLeft].v = m_quad.corners[Quad::kBottomRight].v = bottom;
}

void Sprite::updateQuadColors() {
  Color4B color(getDisplayedColor(), getDisplayedOpacity());
  for (int i = 0; i < 4; ++i) m_quad.corners[i].color = color;
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
  // The base class goes first, as updateQuadColors reads the displayed values it works out.
  Node::updateDisplayedColor(parentColor);
  updateQuadColors();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateQuadColors();
}

// Decided at each draw, so a texture that is exchanged or starts to repeat gets the matching
// program without another setShaderProgram.
GLProgram* Sprite::programForDraw() const {
  if (m_defaultProgram && m_texture && m_texture->isRepeatX())
    return ShaderCache::getInstance()->programForKey(kShaderPositionTextureColorRepeatX);
  return m_program;
}

DrawState Sprite::drawState() const {
  DrawState state;
  state.texture = m_texture ? m_texture->getName() : 0;
  state.blend = m_blend;
  if (GLProgram* program = programForDraw()) {
    state.program = program->getProgram();
    // Read at draw time, so the quad takes the values the program holds now.
    state.uniforms = program->getUniformValues();
  }
  return state;
}

void Sprite::draw() {
  if (m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
  renderer().drawQuad(m_quad, drawState(), this);
}

}  // namespace engine
