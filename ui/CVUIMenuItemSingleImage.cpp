/*
 * Builds a menu item from a single picture and shows a press by moving that picture instead of
 * swapping it for another. The create templates turn a file, sprite or frame into a picture, build
 * passes it to initWithPicture, and the target is set last. The caption is a child of the picture,
 * so it moves along when selected and unselected shift the picture.
 */
#include "ui/CVUIMenuItemSingleImage.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace {

constexpr Corvale::AudioEngine::SoundId kClickSound = 0;
// The share of the picture's shown width a side caption may take, and its height on the picture.
constexpr float kSideCaptionWidth = 0.6f;
constexpr float kSideCaptionHeight = 0.17f;

}  // namespace

engine::Sprite* CVUIMenuItemSingleImage::pictureFromFile(const char* file) {
  // The null test must come first, since the second test reads the name's first character.
  return file == nullptr || *file == '\0' ? nullptr : engine::Sprite::create(file);
}

engine::Sprite* CVUIMenuItemSingleImage::pictureFromFrame(engine::SpriteFrame* frame) {
  return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

engine::Sprite* CVUIMenuItemSingleImage::flipped(engine::Sprite* sprite, bool flipX) {
  // With flipX false the sprite is left as it came, so one that is already mirrored stays
  // mirrored.
  if (sprite && flipX) sprite->setFlipX(true);
  return sprite;
}

CVUIMenuItemSingleImage* CVUIMenuItemSingleImage::build(engine::Sprite* picture, const std::string& text,
                                                        bool centred, const std::string& font, float fontSize,
                                                        const engine::Point& pressOffset) {
  return engine::Sprite::createInitialized<CVUIMenuItemSingleImage>([&](CVUIMenuItemSingleImage* item) {
    return item->initWithPicture(picture, text, centred, font, fontSize, pressOffset);
  });
}

bool CVUIMenuItemSingleImage::initWithPicture(engine::Sprite* picture, const std::string& text, bool centred,
                                              const std::string& font, float fontSize,
                                              const engine::Point& pressOffset) {
  // Whether there is a caption is settled here: an item built with empty text has none later
  // either, and setText only logs.
  if (picture && !text.empty()) {
    m_caption = ScaleLabelTTFHelper::create(text, font, fontSize);
    if (m_caption) {
      const engine::Size& size = picture->getContentSize();
      if (centred) {
        m_caption->setPosition(size.width / 2, size.height / 2);
      } else {
        // Only a side caption is shrunk. On an unscaled picture 200 by 100 its limit is 120 wide
        // and it sits at (100, 17).
        ScaleLabelTTFHelper::setShrinkString(m_caption, text,
                                             size.width * picture->getScaleX() * kSideCaptionWidth);
        m_caption->setPosition(size.width / 2, size.height * kSideCaptionHeight);
      }
      picture->addChild(m_caption);
    }
  }
  m_pressOffset = pressOffset;
  m_canTouch = 1;
  // No selected or disabled picture is given, which is why a press moves the normal image.
  return initWithNormalSprite(picture, nullptr, nullptr);
}

void CVUIMenuItemSingleImage::setText(const std::string& text) {
  if (m_caption == nullptr) {
    ENGINE_LOG_WARNING("CVUIMenuItemSingleImage: no caption to show '%s'", text.c_str());
    return;
  }
  m_caption->setString(text);
}

void CVUIMenuItemSingleImage::selected() {
  if (m_canTouch != 1) return;
  MenuItemSprite::selected();
  // The offset is added to the current position and taken off again in unselected: from (50, 40)
  // an offset of (0, -5) gives (50, 35) while held. The two calls must come in pairs and see the
  // same can-touch value, or the picture does not return to its place.
  if (engine::Node* picture = getNormalImage()) picture->setPosition(picture->getPosition() + m_pressOffset);
  Corvale::AudioEngine::playSound(kClickSound);
}

void CVUIMenuItemSingleImage::unselected() {
  if (m_canTouch != 1) return;
  MenuItemSprite::unselected();
  if (engine::Node* picture = getNormalImage()) picture->setPosition(picture->getPosition() - m_pressOffset);
}
