/*
 * Gives widgets a common way to fill, clear and create the sprites they draw with, and to pass
 * colour and opacity down to them.
 */
#include "engine/gui/UIPicture.h"

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

bool loadWidgetPicture(Sprite* sprite, const std::string& name, TextureResType type) {
  if (name.empty()) {
    // The rectangle is emptied with the texture so that readers see no picture: UILoadingBar::cut
    // stops at a width of zero.
    sprite->setTexture(nullptr);
    sprite->setTextureRect(Rect());
    return true;
  }
  if (type == TextureResType::Plist) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame == nullptr) return false;
    sprite->setDisplayFrame(frame);
    return true;
  }
  // The result reports only missing frames; the file path answers true whatever the load gave.
  sprite->setTexture(name);
  return true;
}

Sprite* createWidgetSprite() {
  Sprite* sprite = Sprite::create();
  sprite->setCascadeColorEnabled(true);
  sprite->setCascadeOpacityEnabled(true);
  return sprite;
}

void cascadeLook(Node* widget, Node* renderer) {
  widget->setCascadeColorEnabled(true);
  widget->setCascadeOpacityEnabled(true);
  // Without a renderer only the widget's own flags are set.
  if (renderer) {
    renderer->setCascadeColorEnabled(true);
    renderer->setCascadeOpacityEnabled(true);
  }
}

}  // namespace engine
