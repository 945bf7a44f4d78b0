/*
 * Keeps three picture sprites and a title under one render node and shows one sprite at a time.
 * The loaders fill a sprite, lay everything out around the normal picture's size and choose the
 * visible one again from the bright style; the press hooks only make that last choice.
 */
#include "engine/gui/UIButton.h"

#include "engine/gui/UIPicture.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"

namespace engine {

bool UIButton::init() {
  if (!UIWidget::init()) return false;
  m_renderNode = Node::create();
  m_renderNode->setAnchorPoint(Point(0, 0));
  cascadeLook(this, m_renderNode);
  addChild(m_renderNode);
  m_normal = createWidgetSprite();
  m_pressed = createWidgetSprite();
  m_disabled = createWidgetSprite();
  m_title = LabelTTF::create();
  // Checked before any of them is added as a child.
  if (!m_normal || !m_pressed || !m_disabled || !m_title) return false;
  m_renderNode->addChild(m_normal);
  m_renderNode->addChild(m_pressed);
  m_renderNode->addChild(m_disabled);
  // Order 1 draws the title above the pictures, which are added at the default order.
  m_renderNode->addChild(m_title, 1);
  showPicture(m_normal);
  return true;
}

void UIButton::loadTextures(const std::string& normal, const std::string& pressed,
                            const std::string& disabled, TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

// Sets the content size first, because the layout centres everything on it. The visible picture
// need not be chosen again: which sprite shows does not depend on the normal one being loaded.
void UIButton::loadTextureNormal(const std::string& name, TextureResType type) {
  loadWidgetPicture(m_normal, name, type);
  setContentSize(m_normal->getContentSize());
  layOutPictures();
}

void UIButton::loadTexturePressed(const std::string& name, TextureResType type) {
  // An empty name is still passed to the loader but leaves the flag false, so loading "" returns
  // the state to the normal picture.
  m_hasPressed = loadWidgetPicture(m_pressed, name, type) && !name.empty();
  layOutPictures();
  showPictureOfState();
}

void UIButton::loadTextureDisabled(const std::string& name, TextureResType type) {
  m_hasDisabled = loadWidgetPicture(m_disabled, name, type) && !name.empty();
  layOutPictures();
  showPictureOfState();
}

// Pictures and the title centred on the normal picture.
void UIButton::layOutPictures() {
  // A 100 x 40 button puts all four at (50, 20). The title is moved too, so a position given to it
  // from outside lasts only until the next load.
  const Size& size = getContentSize();
  Point centre(size.width / 2, size.height / 2);
  m_renderNode->setContentSize(size);
  for (Node* n : {static_cast<Node*>(m_normal), static_cast<Node*>(m_pressed), static_cast<Node*>(m_disabled),
                  static_cast<Node*>(m_title)})
    n->setPosition(centre);
}

void UIButton::showPicture(Sprite* shown) {
  for (Sprite* s : {m_normal, m_pressed, m_disabled}) s->setVisible(s == shown);
}

// Not through the hooks: a subclass's hooks may do more than show a picture.
void UIButton::showPictureOfState() {
  // Reads the current style, so a picture loaded while the button is held down appears at once.
  switch (getBrightStyle()) {
    case BrightStyle::Normal: showPicture(m_normal); break;
    case BrightStyle::Pressed: showPicture(m_hasPressed ? m_pressed : m_normal); break;
    case BrightStyle::Disabled: showPicture(m_hasDisabled ? m_disabled : m_normal); break;
  }
}

void UIButton::onPressStateChangedToNormal() { showPictureOfState(); }
void UIButton::onPressStateChangedToPressed() { showPictureOfState(); }
void UIButton::onPressStateChangedToDisabled() { showPictureOfState(); }
void UIButton::onBrightRestored() { showPictureOfState(); }

// The title's setters do not lay out again: the content size follows the normal picture, never the
// text.
void UIButton::setTitleText(const std::string& text) { m_title->setString(text); }
const std::string& UIButton::getTitleText() const { return m_title->getString(); }
void UIButton::setTitleColor(const Color3B& color) { m_title->setColor(color); }
const Color3B& UIButton::getTitleColor() const { return m_title->getColor(); }
void UIButton::setTitleFontSize(float size) { m_title->setFontSize(size); }
float UIButton::getTitleFontSize() const { return m_title->getFontSize(); }
void UIButton::setTitleFontName(const std::string& name) { m_title->setFontName(name); }
const std::string& UIButton::getTitleFontName() const { return m_title->getFontName(); }

void UIButton::setFlipX(bool flip) {
  UIWidget::setFlipX(flip);
  // Flips all three pictures, hidden ones included, so a later state change needs no work; the
  // title stays readable.
  for (Sprite* s : {m_normal, m_pressed, m_disabled}) s->setFlipX(flip);
}

void UIButton::setFlipY(bool flip) {
  UIWidget::setFlipY(flip);
  for (Sprite* s : {m_normal, m_pressed, m_disabled}) s->setFlipY(flip);
}

}  // namespace engine
