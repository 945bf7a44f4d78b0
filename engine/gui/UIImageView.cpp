/*
 * Shows one sprite as a widget, sized to its picture and centred in it.
 */
#include "engine/gui/UIImageView.h"

#include "engine/gui/UIPicture.h"
#include "engine/sprite/Sprite.h"

namespace engine {

bool UIImageView::init() {
  if (!UIWidget::init()) return false;
  m_renderer = createWidgetSprite();
  if (m_renderer == nullptr) return false;
  cascadeLook(this, m_renderer);
  addChild(m_renderer);
  return true;
}

void UIImageView::loadTexture(const std::string& name, TextureResType type) {
  // A failed load changes neither the stored name nor the size.
  if (!loadWidgetPicture(m_renderer, name, type)) return;
  m_textureName = name;
  const Size& size = m_renderer->getContentSize();
  setContentSize(size);
  // The sprite is placed at the middle: a 64 x 32 picture goes to (32, 16).
  m_renderer->setPosition(Point(size.width / 2, size.height / 2));
}

void UIImageView::setFlipX(bool flip) {
  UIWidget::setFlipX(flip);
  m_renderer->setFlipX(flip);
}

void UIImageView::setFlipY(bool flip) {
  UIWidget::setFlipY(flip);
  m_renderer->setFlipY(flip);
}

}  // namespace engine
