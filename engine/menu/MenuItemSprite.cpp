/*
 * Shows a menu item through child image nodes by switching their visibility. The create functions
 * turn files or frames into nodes and pass them to initWithNormalSprite, which fills the three
 * slots through the setters. Each setter swaps its child with replaceImage and then resets the
 * look with updateImagesVisibility; selected and unselected switch the images directly during a
 * touch.
 */
#include "engine/menu/MenuItemSprite.h"

#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

// An empty name gives null, which leaves the slot empty.
Node* spriteFromFile(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
Node* spriteFromFrame(SpriteFrame* frame) { return frame ? Sprite::createWithSpriteFrame(frame) : nullptr; }

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
  return Sprite::createInitialized<MenuItemSprite>(
      [&](MenuItemSprite* item) { return item->initWithNormalSprite(normal, selected, disabled); });
}

MenuItemSprite* MenuItemSprite::createWithFiles(const std::string& normal, const std::string& selected,
                                                const std::string& disabled) {
  return create(spriteFromFile(normal), spriteFromFile(selected), spriteFromFile(disabled));
}

MenuItemSprite* MenuItemSprite::createWithFrames(SpriteFrame* normal, SpriteFrame* selected,
                                                 SpriteFrame* disabled) {
  return create(spriteFromFrame(normal), spriteFromFrame(selected), spriteFromFrame(disabled));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler) {
  if (!MenuItem::init()) return false;
  setHandler(std::move(handler));
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// The slot is taken by reference, so one body serves all three members.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // Without this return, setting the same image again would remove and clean up the very node
  // about to be added.
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image == nullptr) return;
  // A node has one parent at a time, so an image still held elsewhere is taken out first.
  if (image->getParent()) image->removeFromParent();
  image->setAnchorPoint(Point(0, 0));
  image->setPosition(Point(0, 0));
  addChild(image);
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(m_normal, image);
  // The size of the normal image alone decides the touch area that Menu::itemForTouch tests; the
  // other images do not change it.
  if (m_normal) setContentSize(m_normal->getContentSize());
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(m_selectedImage, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(m_disabled, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  if (m_normal == nullptr) return;
  if (m_selectedImage) {
    m_normal->setVisible(false);
    m_selectedImage->setVisible(true);
  } else {
    // Without a selected image the normal one stays, so a press does not blank the item.
    m_normal->setVisible(true);
  }
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  if (m_normal) m_normal->setVisible(true);
  if (m_selectedImage) m_selectedImage->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled) {
  // Besides saving work, this keeps a repeated setEnabled(true) from resetting the look of an item
  // that is being pressed.
  if (enabled == isEnabled()) return;
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

// The look of the current enabled state, not selected.
void MenuItemSprite::updateImagesVisibility() {
  // A disabled item without a disabled image goes on showing the normal one.
  bool showDisabled = !isEnabled() && m_disabled != nullptr;
  if (m_normal) m_normal->setVisible(!showDisabled);
  if (m_selectedImage) m_selectedImage->setVisible(false);
  if (m_disabled) m_disabled->setVisible(showDisabled);
}

void MenuItemSprite::setColor(const Color3B& color) {
  MenuItem::setColor(color);
  // Reaches only the images held now; replaceImage copies no colour to one set later.
  for (Node* image : {m_normal, m_selectedImage, m_disabled})
    if (image) image->setColor(color);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
  MenuItem::setOpacity(opacity);
  for (Node* image : {m_normal, m_selectedImage, m_disabled})
    if (image) image->setOpacity(opacity);
}

}  // namespace engine
