/*
 * Draws a container's background with two sprites that are ordinary children of the panel, one for
 * the picture and one for the colour. Both start hidden, and every change of size, picture or
 * colour passes through fitBackground, which stretches them again. Drawing is wrapped in a scissor
 * rectangle when clipping is on.
 */
#include "engine/gui/UIPanel.h"

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/gui/UIPicture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

constexpr int kBackgroundZ = -1000;  // under every child

// One white pixel, for colour backgrounds.
Texture* whiteTexture() {
  // The key makes all panels share one cached texture. White takes on the sprite's colour
  // unchanged, so one pixel serves every fill.
  static const char* const kKey = "engine/gui/white-pixel";
  TextureCache* cache = TextureCache::getInstance();
  if (Texture* texture = cache->textureForKey(kKey)) return texture;
  Image image;
  if (!image.initWithRawData({255, 255, 255, 255}, 1, 1, true)) return nullptr;
  return cache->addImage(image, kKey);
}

}  // namespace

bool UIPanel::init() {
  if (!UIWidget::init()) return false;
  setAnchorPoint(Point(0, 0));
  m_background = createWidgetSprite();
  m_colorRect = createWidgetSprite();
  if (!m_background || !m_colorRect) return false;
  m_background->setVisible(false);
  m_colorRect->setVisible(false);
  // The call names Node because addChild is virtual: UIScrollView's override would send the sprite
  // to an inner container that does not exist yet at this point.
  Node::addChild(m_colorRect, kBackgroundZ, kNoTag);
  Node::addChild(m_background, kBackgroundZ, kNoTag);
  return true;
}

void UIPanel::setSize(const Size& size) {
  // The base call comes first because fitBackground reads the content size it sets.
  UIWidget::setSize(size);
  fitBackground();
}

void UIPanel::setBackGroundImage(const std::string& name, TextureResType type) {
  // If a frame is not found, the old picture, its name and its visibility all stay.
  if (!loadWidgetPicture(m_background, name, type)) return;
  m_backgroundName = name;
  m_background->setVisible(!name.empty());
  fitBackground();
}

void UIPanel::setBackGroundColor(const Color3B& color) {
  if (m_colorRect->getTexture() == nullptr) {
    if (Texture* white = whiteTexture()) m_colorRect->setTexture(white);
  }
  m_colorRect->setColor(color);
  m_colorRect->setVisible(true);
  m_colorShown = true;
  fitBackground();
}

void UIPanel::setBackGroundColorOpacity(uint8_t opacity) { m_colorRect->setOpacity(opacity); }

void UIPanel::setColor(const Color3B& color) {
  UIWidget::setColor(color);
  // The fill is left out, so tinting the panel does not alter the background colour.
  m_background->setColor(color);
}

void UIPanel::setOpacity(uint8_t opacity) {
  UIWidget::setOpacity(opacity);
  m_background->setOpacity(opacity);
}

// Pictures and the colour fill the panel's size.
void UIPanel::fitBackground() {
  const Size& size = getContentSize();
  for (Sprite* s : {m_background, m_colorRect}) {
    s->setPosition(Point(size.width / 2, size.height / 2));
    const Size& own = s->getContentSize();
    // A 50 by 20 picture in a 200 by 100 panel is scaled by 4 and 5 and centred at (100, 50). An
    // empty sprite keeps scale 1, which avoids a division by zero.
    s->setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
  }
}

Rect UIPanel::worldRect() const {
  const Size& size = getContentSize();
  return nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

void UIPanel::removeAllChildrenWithCleanup(bool cleanup) {
  // Held: a child's onExit may remove, and so destroy, a sibling.
  RefVector<Node> children;
  // The copy is also needed because removeChild changes the list that getChildren refers to.
  for (Node* child : getChildren()) children.pushBack(child);
  for (Node* child : children)
    if (child != m_background && child != m_colorRect) removeChild(child, cleanup);
}

void UIPanel::visit() {
  if (!m_clipping || !isVisible()) {
    UIWidget::visit();
    return;
  }
  // Push and pop must stay paired around the visit, or the scissor would go on cutting nodes drawn
  // later.
  renderer().pushScissorInPoints(worldRect());
  UIWidget::visit();
  renderer().popScissor();
}

}  // namespace engine
