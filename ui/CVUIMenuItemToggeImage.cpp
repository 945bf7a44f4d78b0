/*
 * Builds a menu button from two stacked pictures and makes each activation show or hide the upper
 * one. The public create templates go through the file or frame variant to build, then attach the
 * handler. A press runs selected, which notes in m_state whether the upper picture is hidden and
 * shifts both; unselected shifts them back, and activate acts on the noted value.
 */
#include "ui/CVUIMenuItemToggeImage.h"

#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"

namespace {
constexpr Corvale::AudioEngine::SoundId kClickSound = 0;
}  // namespace

CVUIMenuItemToggeImage* CVUIMenuItemToggeImage::build(engine::Node* first, engine::Node* second) {
  // The selected image is nullptr, so a press shows only through the shift in movePictures.
  return engine::Sprite::createInitialized<CVUIMenuItemToggeImage>(
      [&](CVUIMenuItemToggeImage* item) { return item->initWithNormalSprite(first, nullptr, second); });
}

CVUIMenuItemToggeImage* CVUIMenuItemToggeImage::buildFromFiles(const std::string& normalFile,
                                                               const std::string& secondFile) {
  return build(engine::Sprite::create(normalFile), engine::Sprite::create(secondFile));
}

CVUIMenuItemToggeImage* CVUIMenuItemToggeImage::buildFromFrames(engine::SpriteFrame* normalFrame,
                                                                engine::SpriteFrame* secondFrame) {
  auto sprite = [](engine::SpriteFrame* frame) {
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  };
  return build(sprite(normalFrame), sprite(secondFrame));
}

void CVUIMenuItemToggeImage::setToggleOff() {
  if (getNormalImage()) getNormalImage()->setVisible(true);
  if (getDisabledImage()) getDisabledImage()->setVisible(true);
}

void CVUIMenuItemToggeImage::movePictures(const engine::Point& by) {
  engine::Node* first = getNormalImage();
  if (first == nullptr) return;
  // The second picture takes the first one's place, so an offset of its own would be lost. From
  // (0, 0) a press gives (2, -2) and the matching unselected (0, 0).
  const engine::Point to = first->getPosition() + by;
  first->setPosition(to);
  if (engine::Node* second = getDisabledImage()) second->setPosition(to);
}

void CVUIMenuItemToggeImage::selected() {
  MenuItemSprite::selected();
  engine::Node* second = getDisabledImage();
  m_state = second && !second->isVisible() ? 1 : 0;
  movePictures(m_pressOffset);
  Corvale::AudioEngine::playSound(kClickSound);
}

void CVUIMenuItemToggeImage::unselected() {
  MenuItemSprite::unselected();
  movePictures(-m_pressOffset);
}

void CVUIMenuItemToggeImage::activate() {
  const uint8_t before = m_state;
  m_state = 1 - before;
  // The value noted before the flip decides: 1 shows the second picture, 0 hides it.
  if (engine::Node* second = getDisabledImage()) second->setVisible(before == 1);
  MenuItemSprite::activate();
}
