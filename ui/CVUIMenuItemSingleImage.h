#pragma once

#include <cstdint>
#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {
class LabelTTF;
class Sprite;
class SpriteFrame;
}  // namespace engine

// A one-picture menu item with an optional caption (a child of the picture).
// While held, the picture sinks by the press offset and click sound 0 plays;
// with can-touch off the item shows no press and makes no sound, and the menu
// still fires its handler. The handler is a member function of the target
// taking the item.
class CVUIMenuItemSingleImage : public engine::MenuItemSprite {
 public:
  // The picture from a file; a null or empty name gives neither picture nor
  // caption. An empty text gives no caption. The caption, made by
  // ScaleLabelTTFHelper, sits in the picture's middle when centred, else it is
  // shrunk to 0.6 of the picture's shown width and sits low on it. `flag` is
  // accepted and not used.
  template <class T, class A>
  static CVUIMenuItemSingleImage* create(const char* file, const std::string& text, T* target,
                                         void (T::*handler)(A*), bool centred, const std::string& font,
                                         float fontSize, bool /*flag*/, const engine::Point& pressOffset) {
    return withTarget(build(pictureFromFile(file), text, centred, font, fontSize, pressOffset), target,
                      handler);
  }
  // From a ready sprite, mirrored when flipX is true.
  template <class T, class A>
  static CVUIMenuItemSingleImage* create(engine::Sprite* sprite, const std::string& text, T* target,
                                         void (T::*handler)(A*), bool flipX, bool centred,
                                         const std::string& font, float fontSize, bool /*flag*/,
                                         const engine::Point& pressOffset) {
    return withTarget(build(flipped(sprite, flipX), text, centred, font, fontSize, pressOffset), target,
                      handler);
  }
  // From a sprite frame, mirrored when flipX is true.
  template <class T, class A>
  static CVUIMenuItemSingleImage* create(engine::SpriteFrame* frame, const std::string& text, T* target,
                                         void (T::*handler)(A*), bool flipX, bool centred,
                                         const std::string& font, float fontSize, bool /*flag*/,
                                         const engine::Point& pressOffset) {
    return withTarget(
        build(flipped(pictureFromFrame(frame), flipX), text, centred, font, fontSize, pressOffset), target,
        handler);
  }

  // An item without a caption logs the text and changes nothing.
  void setText(const std::string& text);
  void setCanTouch(bool canTouch) { m_canTouch = canTouch ? 1 : 0; }
  bool getCanTouch() const { return m_canTouch == 1; }
  // Null without a caption.
  engine::LabelTTF* getCaption() const { return m_caption; }
  const engine::Point& getPressOffset() const { return m_pressOffset; }

  void selected() override;
  void unselected() override;

 protected:
  // The steps of every create, for the game's buttons derived from this item;
  // the caller sets the target and handler.
  bool initWithPicture(engine::Sprite* picture, const std::string& text, bool centred,
                       const std::string& font, float fontSize, const engine::Point& pressOffset);

 private:
  static CVUIMenuItemSingleImage* build(engine::Sprite* picture, const std::string& text, bool centred,
                                        const std::string& font, float fontSize,
                                        const engine::Point& pressOffset);
  template <class T, class A>
  static CVUIMenuItemSingleImage* withTarget(CVUIMenuItemSingleImage* item, T* target,
                                             void (T::*handler)(A*)) {
    if (item) item->setTarget(target, handler);
    return item;
  }
  static engine::Sprite* pictureFromFile(const char* file);
  static engine::Sprite* pictureFromFrame(engine::SpriteFrame* frame);
  static engine::Sprite* flipped(engine::Sprite* sprite, bool flipX);

  engine::LabelTTF* m_caption = nullptr;  // a child of the picture
  engine::Point m_pressOffset;
  uint8_t m_canTouch = 1;
};
