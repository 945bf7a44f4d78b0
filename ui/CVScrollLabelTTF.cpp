/*
 * Makes text labels that draw themselves as one textured quad. The factories differ only in what
 * they pass to the inherited initialisers, and the shorter text overloads fill in defaults and
 * forward to the longest one. draw then takes the texture rectangle, quad and draw state from the
 * base classes on each call.
 */
#include "ui/CVScrollLabelTTF.h"

#include "engine/base/Assert.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteBatchNode.h"

CVScrollLabelTTF* CVScrollLabelTTF::create() {
  return Sprite::createInitialized<CVScrollLabelTTF>([](CVScrollLabelTTF* label) { return label->init(); });
}

CVScrollLabelTTF* CVScrollLabelTTF::create(const std::string& text, const std::string& font, float size) {
  // The default-built size stands for no box.
  return create(text, font, size, engine::Size(), engine::TextHAlignment::Center,
                engine::TextVAlignment::Top);
}

CVScrollLabelTTF* CVScrollLabelTTF::create(const std::string& text, const std::string& font, float size,
                                           const engine::Size& box, engine::TextHAlignment hAlignment) {
  return create(text, font, size, box, hAlignment, engine::TextVAlignment::Top);
}

CVScrollLabelTTF* CVScrollLabelTTF::create(const std::string& text, const std::string& font, float size,
                                           const engine::Size& box, engine::TextHAlignment hAlignment,
                                           engine::TextVAlignment vAlignment) {
  // Capturing by reference works because the initialiser runs before create returns, while the
  // arguments are still alive.
  return Sprite::createInitialized<CVScrollLabelTTF>([&](CVScrollLabelTTF* label) {
    return label->initWithString(text, font, size, box, hAlignment, vAlignment);
  });
}

CVScrollLabelTTF* CVScrollLabelTTF::createWithFontDefinition(const std::string& text,
                                                             const engine::FontDefinition& definition) {
  return Sprite::createInitialized<CVScrollLabelTTF>(
      [&](CVScrollLabelTTF* label) { return label->initWithStringAndTextDefinition(text, definition); });
}

void CVScrollLabelTTF::draw() {
  // This check and the next come before the empty-text return, so they also run for a label that
  // has nothing to show.
  ENGINE_CHECK(dynamic_cast<engine::SpriteBatchNode*>(getParent()) == nullptr,
               "CVScrollLabelTTF::draw: a label cannot be drawn inside a sprite batch");
  ENGINE_CHECK(getShaderProgram() != nullptr, "CVScrollLabelTTF::draw: no shader program");
  const engine::Rect& rect = getTextureRect();
  // One empty side is enough: a rectangle 0 wide and 30 high sends no quad and skips the GL check
  // below.
  if (rect.size.width <= 0 || rect.size.height <= 0) return;  // an empty text draws nothing
  renderer().drawQuad(getQuad(), drawState(), this);
  ENGINE_CHECK_GL_ERROR_DEBUG();
}
