/*
 * Builds sprites and labels in a chosen pixel format by changing the texture class's shared
 * default just around the call that makes the texture. Both places put back the global default,
 * not the value found on entry, so a temporary default set by a caller is lost after either call.
 * The shorter create overloads that take a text fill in centring and top alignment and pass down
 * to the longest one.
 */
#include "framework/TextureHelpers.h"

#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "framework/TextureGlobals.h"

namespace Corvale {

engine::Sprite* createSpriteByFileName(const std::string& file, engine::PixelFormat format) {
  engine::Texture::setDefaultAlphaPixelFormat(format);
  engine::Sprite* sprite = engine::Sprite::create(file);
  engine::Texture::setDefaultAlphaPixelFormat(DEFAULT_TEXTURE_FORMAT_ALPHA);
  return sprite;
}

LabelTTF16Bit* LabelTTF16Bit::create() {
  LabelTTF16Bit* label =
      engine::Sprite::createInitialized<LabelTTF16Bit>([](LabelTTF16Bit* l) { return l->init(); });
  // A null label is passed on to the caller without touching the font.
  if (label != nullptr) label->setFontName("fzmmt");
  return label;
}

LabelTTF16Bit* LabelTTF16Bit::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, engine::Size(), engine::TextHAlignment::Center,
                engine::TextVAlignment::Top);
}

LabelTTF16Bit* LabelTTF16Bit::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const engine::Size& dimensions, engine::TextHAlignment hAlignment) {
  return create(text, fontName, fontSize, dimensions, hAlignment, engine::TextVAlignment::Top);
}

LabelTTF16Bit* LabelTTF16Bit::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                     engine::TextVAlignment vAlignment) {
  return engine::Sprite::createInitialized<LabelTTF16Bit>([&](LabelTTF16Bit* l) {
    return l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
  });
}

void LabelTTF16Bit::setString(const std::string& text) {
  engine::Texture::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA4444);
  // Only textures made during this base call get RGBA4444, so it has to stay between the two
  // switches.
  engine::LabelTTF::setString(text);
  engine::Texture::setDefaultAlphaPixelFormat(DEFAULT_TEXTURE_FORMAT_ALPHA);
}

}  // namespace Corvale
