/*
 * Shows part of a picture by narrowing the sprite's texture rectangle, without scaling it. Loading
 * stores the whole rectangle, and each change of percentage or direction cuts again from that
 * copy, so cuts never add up.
 */
#include "engine/gui/UILoadingBar.h"

#include <algorithm>

#include "engine/gui/UIPicture.h"
#include "engine/sprite/Sprite.h"

namespace engine {

bool UILoadingBar::init() {
  if (!UIWidget::init()) return false;
  m_renderer = createWidgetSprite();
  if (m_renderer == nullptr) return false;
  cascadeLook(this, m_renderer);
  m_renderer->setAnchorPoint(Point(0, 0));
  addChild(m_renderer);
  return true;
}

void UILoadingBar::loadTexture(const std::string& name, TextureResType type) {
  if (!loadWidgetPicture(m_renderer, name, type)) return;
  m_fullRect = m_renderer->getTextureRect();
  setContentSize(m_renderer->getContentSize());
  cut();
}

void UILoadingBar::setPercent(float percent) {
  m_percent = std::clamp(percent, 0.0f, 100.0f);
  cut();
}

void UILoadingBar::setDirection(Direction direction) {
  m_direction = direction;
  cut();
}

// The texture rectangle keeps the shown part; the sprite sits where that
// part lies in the whole picture.
void UILoadingBar::cut() {
  // With no picture yet, the percentage and direction are just stored; loadTexture applies them
  // when it cuts.
  if (m_fullRect.size.width <= 0) return;
  float shown = m_fullRect.size.width * m_percent / 100;
  float hidden = m_fullRect.size.width - shown;
  // For a picture 200 wide at 25 percent, shown is 50 and hidden 150: Right reads from origin.x +
  // 150 and puts the sprite at x 150.
  float x = m_direction == Direction::Left ? m_fullRect.origin.x : m_fullRect.origin.x + hidden;
  m_renderer->setTextureRect(Rect(x, m_fullRect.origin.y, shown, m_fullRect.size.height));
  m_renderer->setPosition(Point(m_direction == Direction::Left ? 0 : hidden, 0));
}

}  // namespace engine
